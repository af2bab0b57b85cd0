#pragma once
// Sound through OpenAL Soft in the native builds (the page has a backend of its own, on Web
// Audio), with plain AL/ALC 1.1 calls only. Each clip's sound becomes one AL buffer
// (DeviceBuffers; the synthesized ones at opening, so the first coin has no hitch);
// one-shots share a fixed pool of sources, each loop holds its own.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/device_buffers.hpp"

namespace tz::quarn::platform {

class Log;

class OpenAlAudioDevice : public AudioDevice {
public:
    // Effects overlapping beyond this many steal the voice of the oldest one.
    static constexpr std::size_t kOneShotVoices = 16;

    // The machine's default output; nullptr, with one warning in `log`, when there is none,
    // so that the host keeps its silent device.
    static std::unique_ptr<OpenAlAudioDevice> open(Log& log);
    // Plays through a device opened elsewhere (a loopback device in tests), creating its
    // context with `contextAttributes` (may be null). Takes `device` over even on failure.
    static std::unique_ptr<OpenAlAudioDevice> openOn(ALCdevice* device, const ALCint* contextAttributes, Log& log);

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void playOnce(const AudioClip& clip, float volume, const std::string& sourceName, float pitch = 1.0f) override;
    VoiceId startLoop(const AudioClip& clip, float volume, const std::string& sourceName) override;
    void setLoopVolume(VoiceId voice, float volume) override;
    void stopLoop(VoiceId voice) override;

    // Holds every sounding voice (a hidden page, a phone call) and lets them go on from
    // where they were. One-shots asked for meanwhile are dropped; loops started meanwhile
    // begin on resume.
    void pause();
    void resume();
    bool paused() const { return paused_; }

    // Voices producing sound now, one-shots and loops (a muted loop counts: it runs on).
    std::size_t soundingVoices() const;

private:
    struct CloseDevice {
        void operator()(ALCdevice* d) const { alcCloseDevice(d); }
    };
    struct DestroyContext {
        void operator()(ALCcontext* c) const;
    };
    struct OneShotVoice {
        ALuint source = 0;
        std::uint64_t startedAs = 0;  // order of starting, to find the oldest
    };

    OpenAlAudioDevice(std::unique_ptr<ALCdevice, CloseDevice> device,
                      std::unique_ptr<ALCcontext, DestroyContext> context);
    bool makeCurrent() const;
    static ALuint upload(const AudioClip& clip);
    ALuint oneShotSource();

    std::unique_ptr<ALCdevice, CloseDevice> device_;
    std::unique_ptr<ALCcontext, DestroyContext> context_;
    DeviceBuffers buffers_{upload};
    std::vector<OneShotVoice> oneShots_;
    std::map<VoiceId, ALuint> loops_;
    std::vector<ALuint> held_;  // sources to start again on resume
    bool paused_ = false;
    VoiceId nextVoice_ = 1;
    std::uint64_t started_ = 0;
};

}  // namespace tz::quarn::platform
