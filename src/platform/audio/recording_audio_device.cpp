#include "platform/audio/recording_audio_device.hpp"

#include <algorithm>

namespace tz::quarn::platform {

void RecordingAudioDevice::playOnce(const AudioClip& clip, float volume, const std::string& sourceName) {
    emitted_.push_back({clip.name, sourceName, volume, false});
}

VoiceId RecordingAudioDevice::startLoop(const AudioClip& clip, float volume, const std::string& sourceName) {
    VoiceId id = nextVoice_++;
    loops_[id] = {clip.name, sourceName, volume};
    emitted_.push_back({clip.name, sourceName, volume, true});
    return id;
}

void RecordingAudioDevice::setLoopVolume(VoiceId voice, float volume) {
    auto it = loops_.find(voice);
    if (it != loops_.end()) it->second.volume = volume;
}

void RecordingAudioDevice::stopLoop(VoiceId voice) { loops_.erase(voice); }

std::size_t RecordingAudioDevice::count(const std::string& clip) const {
    return static_cast<std::size_t>(
        std::count_if(emitted_.begin(), emitted_.end(), [&](const EmittedSound& s) { return s.clip == clip; }));
}

}  // namespace tz::quarn::platform
