/*
 * Turns a source's mute, volume and active state into calls on the engine's sound device, which is
 * looked up for each call rather than kept. The methods share voice_, which is nonzero only while
 * a loop is held: setMute() and setVolume() adjust that voice, and play() goes through stop()
 * first so no earlier loop is left running.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {

AudioDevice* AudioSource::device() const { return engine().find<AudioDevice>(); }

void AudioSource::setMute(bool on) {
    if (mute_ == on) return;
    mute_ = on;
    if (voice_ != 0) {
        if (AudioDevice* d = device()) d->setLoopVolume(voice_, effectiveVolume());
    }
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_ != 0) {
        if (AudioDevice* d = device()) d->setLoopVolume(voice_, effectiveVolume());
    }
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale, float pitch) {
    if (mute_ || !clip.valid() || !isActiveAndEnabled()) return;
    AudioDevice* d = device();
    if (!d) return;
    d->playOnce(clip, volume_ * std::clamp(volumeScale, 0.0f, 1.0f), gameObject().name(), pitch);
}

void AudioSource::play() {
    stop();
    if (!clip_.valid() || !isActiveAndEnabled()) return;
    AudioDevice* d = device();
    if (!d) return;
    if (loop_) {
        // A muted loop still starts, at volume 0, so there is a voice for setMute(false) to raise.
        voice_ = d->startLoop(clip_, effectiveVolume(), gameObject().name());
    } else if (!mute_) {
        d->playOnce(clip_, volume_, gameObject().name());
    }
}

void AudioSource::stop() {
    if (voice_ == 0) return;
    if (AudioDevice* d = device()) d->stopLoop(voice_);
    voice_ = 0;
}

void AudioSource::onEnable() {
    if (playOnAwake_ && !awoken_) {
        // Stays set, so enabling again does not restart what onDisable() stopped.
        awoken_ = true;
        play();
    }
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace tz::quarn::platform
