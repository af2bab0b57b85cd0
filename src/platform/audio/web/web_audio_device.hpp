#pragma once
// Sound in the page through the browser's Web Audio, by a few calls of our own
// (web_audio_device.cpp) rather than a whole sound library in the page's runtime. A page may
// start an audio context only in a gesture of the player, so the host opens this device
// then. Each clip's sound becomes one audio buffer (DeviceBuffers); each play is a buffer
// source through a gain of its own, which the browser lets go when it ends. Holding the
// sound holds the context itself: every voice stops where it is and goes on from there.
// Opening makes the context alone: the synthesizer's clips are made one a frame after it
// (prepareNext), the loops carried over first, so that neither the gesture nor a frame
// waits on all of them; a clip asked for sooner is made when it is asked for.
#include <cstddef>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/device_buffers.hpp"
#include "platform/audio/recording_audio_device.hpp"

namespace tz::quarn::platform {

class Log;

class WebAudioDevice : public AudioDevice {
public:
    // Effects overlapping beyond this many stop the oldest one.
    static constexpr std::size_t kOneShotVoices = 16;

    // The page's audio context, made now (call it in a gesture of the player); nullptr, with
    // one warning in `log`, when the browser has no Web Audio, so that the host keeps its
    // silent device. One device at a time.
    static std::unique_ptr<WebAudioDevice> open(Log& log);

    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    void playOnce(const AudioClip& clip, float volume, const std::string& sourceName, float pitch = 1.0f) override;
    VoiceId startLoop(const AudioClip& clip, float volume, const std::string& sourceName) override;
    void setLoopVolume(VoiceId voice, float volume) override;
    void stopLoop(VoiceId voice) override;
    // Goes on with the loops the silent device played before the gesture (the music of the
    // first scene), under the same voices, so that their sources keep them: each clip by its
    // name, from the synthesizer, begun by the next prepareNext().
    void takeOver(const std::map<VoiceId, LoopingVoice>& loops);
    // Begins one carried loop or makes one more clip of the synthesizer; false once
    // everything is ready. The host calls it once a frame.
    bool prepareNext();

    // Holds every sounding voice (a hidden page, a replay watched) and lets them go on from
    // where they were. One-shots asked for meanwhile are dropped; loops started meanwhile
    // begin on resume.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // Starts the context again where the browser held it (one made outside a gesture, or
    // interrupted by the phone), unless the game holds it: called on every gesture.
    void wake();

private:
    WebAudioDevice();
    static DeviceBuffers::Buffer upload(const AudioClip& clip);
    bool startLoopAs(VoiceId voice, const AudioClip& clip, float volume);

    DeviceBuffers buffers_{upload};
    std::map<VoiceId, int> loops_;  // the page's number of each loop
    std::map<VoiceId, LoopingVoice> carried_;  // loops taken over, not begun yet
    std::vector<std::string> unprepared_;      // the synthesizer's clips not made yet, last first
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace tz::quarn::platform
