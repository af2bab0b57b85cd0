#pragma once
// The sound output of the engine. Sources decide what is heard (mute, volume, activity);
// the device only turns what reaches it into sound. The headless backend records it, the
// windowed and web hosts install a real one.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

// Names one looping voice on the device; 0 is no voice.
using VoiceId = std::uint32_t;

class AudioDevice : public EngineService {
public:
    // Fire and forget: the clip plays to its end at `volume` (0..1), its pitch (and speed)
    // times `pitch`, so that one clip can rise through a streak.
    virtual void playOnce(const AudioClip& clip, float volume, const std::string& sourceName, float pitch = 1.0f) = 0;
    // A voice that repeats the clip until stopped.
    virtual VoiceId startLoop(const AudioClip& clip, float volume, const std::string& sourceName) = 0;
    // Muting a looping source silences its voice without losing its place.
    virtual void setLoopVolume(VoiceId voice, float volume) = 0;
    virtual void stopLoop(VoiceId voice) = 0;
};

}  // namespace tz::quarn::platform
