/*
 * Stands in for a sound device by writing down what it is asked to play. One-shots and loop starts
 * both pass through record, which adds to a per-name count and to the list of recent sounds.
 * Running loops are kept apart by voice id, so volume changes and stops alter that map and leave
 * the record as it was.
 */
#include "platform/audio/recording_audio_device.hpp"

#include <algorithm>
#include <utility>

namespace tz::quarn::platform {

void RecordingAudioDevice::playOnce(const AudioClip& clip, float volume, const std::string& sourceName, float pitch) {
    record({clip.name, sourceName, volume, false, pitch});
}

VoiceId RecordingAudioDevice::startLoop(const AudioClip& clip, float volume, const std::string& sourceName) {
    VoiceId id = nextVoice_++;
    loops_[id] = {clip.name, sourceName, volume};
    record({clip.name, sourceName, volume, true});
    return id;
}

void RecordingAudioDevice::setLoopVolume(VoiceId voice, float volume) {
    auto it = loops_.find(voice);
    if (it != loops_.end()) it->second.volume = volume;
}

void RecordingAudioDevice::stopLoop(VoiceId voice) { loops_.erase(voice); }

std::size_t RecordingAudioDevice::slotOf(const std::string& clip) const {
    const auto it = std::find_if(counts_.begin(), counts_.end(), [&](const ClipCount& c) { return c.first == clip; });
    return static_cast<std::size_t>(it - counts_.begin());
}

// The count is updated first because the last line moves the sound, and its clip name, away.
void RecordingAudioDevice::record(EmittedSound sound) {
    const std::size_t slot = slotOf(sound.clip);
    if (slot == counts_.size()) {
        counts_.emplace_back(sound.clip, 1);
    } else {
        ++counts_[slot].second;
    }
    emitted_.push(std::move(sound));
}

std::size_t RecordingAudioDevice::count(const std::string& clip) const {
    const std::size_t slot = slotOf(clip);
    // An unheard name gets the slot one past the end, which must not be read.
    return slot == counts_.size() ? 0 : counts_[slot].second;
}

}  // namespace tz::quarn::platform
