#pragma once
// Headless sound output: remembers every sound that was actually emitted, so tests and the
// driver can read back what a player would have heard.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/core/recent_items.hpp"

namespace tz::quarn::platform {

struct EmittedSound {
    std::string clip;
    std::string source;  // name of the source's scene object
    float volume = 1.0f;
    bool loop = false;   // the start of a looping voice
    float pitch = 1.0f;
};

struct LoopingVoice {
    std::string clip;
    std::string source;
    float volume = 1.0f;
};

class RecordingAudioDevice : public AudioDevice {
public:
    RecordingAudioDevice() { counts_.reserve(kClipNames); }

    void playOnce(const AudioClip& clip, float volume, const std::string& sourceName, float pitch = 1.0f) override;
    VoiceId startLoop(const AudioClip& clip, float volume, const std::string& sourceName) override;
    void setLoopVolume(VoiceId voice, float volume) override;
    void stopLoop(VoiceId voice) override;

    // The newest one-shots and loop starts (up to kKept), oldest first. A long session keeps
    // only these, so that a headless soak does not grow with every coin.
    static constexpr std::size_t kKept = 512;
    const RecentItems<EmittedSound>& emitted() const { return emitted_; }
    // How many times a clip of this name was emitted, over the whole session.
    std::size_t count(const std::string& clip) const;
    // Voices running now, by id (a muted one has volume 0).
    const std::map<VoiceId, LoopingVoice>& loops() const { return loops_; }
    void clear() {
        emitted_.clear();
        counts_.clear();
    }

private:
    void record(EmittedSound sound);
    using ClipCount = std::pair<std::string, std::size_t>;
    // The clip's place in counts_, or counts_.size() when it has not been heard.
    std::size_t slotOf(const std::string& clip) const;

    RecentItems<EmittedSound> emitted_{kKept};
    // By clip name. A game has a few dozen clips; a flat list with room for them counts a
    // sound without allocating.
    static constexpr std::size_t kClipNames = 64;
    std::vector<ClipCount> counts_;
    std::map<VoiceId, LoopingVoice> loops_;
    VoiceId nextVoice_ = 1;
};

}  // namespace tz::quarn::platform
