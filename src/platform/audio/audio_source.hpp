#pragma once
// A sound emitter on a scene object. A muted, disabled or inactive source emits nothing:
// one-shots asked of it are dropped (not queued for later), and its looping clip keeps
// running silently while muted so that unmuting resumes it.
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/core/component.hpp"

namespace tz::quarn::platform {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClip clip, bool loop = false, bool playOnAwake = false)
        : clip_(std::move(clip)), loop_(loop), playOnAwake_(playOnAwake) {}

    bool mute() const { return mute_; }
    void setMute(bool on);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float v);

    // The clip that play() uses.
    const AudioClip& clip() const { return clip_; }
    void setClip(AudioClip clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // Starts play() the first time the source becomes active and enabled (music).
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays `clip` once at volume() × volumeScale and its pitch times `pitch`, overlapping
    // whatever else plays.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f, float pitch = 1.0f);
    // Plays clip(): repeating when loop() is set, otherwise once. Restarts a running loop.
    void play();
    void stop();
    // True while the looping clip runs (muted or not); one-shots are not tracked.
    bool isPlaying() const { return voice_ != 0; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioDevice* device() const;
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

    AudioClip clip_;
    bool mute_ = false;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool awoken_ = false;
    VoiceId voice_ = 0;
};

}  // namespace tz::quarn::platform
