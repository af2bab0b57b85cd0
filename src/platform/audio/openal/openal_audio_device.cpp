/*
 * Plays clips as AL sources on one context. A request turns its clip into a buffer through the
 * DeviceBuffers cache, which calls upload for a new sample set, then attaches that buffer to a
 * source: a pooled one for a one-shot, a fresh one for a loop. The public calls make this device's
 * context current before they touch a source, and give up when that fails. Pausing moves the
 * playing sources into held_, which resume plays and empties; loops started in between join the
 * same list.
 */
#include "platform/audio/openal/openal_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth_library.hpp"
#include "platform/core/log.hpp"

namespace tz::quarn::platform {

namespace {

// Clamping comes first, so the rounded product fits 16 bits: 1.0 gives 32767, -1.0 gives -32767,
// and 0.5 gives 16383.5, which rounds to 16384.
std::int16_t pcm16(float s) { return static_cast<std::int16_t>(std::lround(playableSample(s) * 32767.0f)); }

// A paused source counts as sounding, because it still has a sound to finish. The state starts as
// stopped, so a query that fails and writes nothing reads as silent.
bool isSounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Game sounds are not placed in space: every voice sits on the listener, so mono clips
// come out of both speakers alike and nothing attenuates them.
void makeFlat(ALuint source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// A context has to be released before it is destroyed, as ALC refuses to destroy the current one.
// If another device's context is current, it is left in place.
void OpenAlAudioDevice::DestroyContext::operator()(ALCcontext* c) const {
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log.warning("No sound device is available; the game plays silently");
        return nullptr;
    }
    return openOn(device, nullptr, log);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openOn(ALCdevice* device, const ALCint* contextAttributes,
                                                             Log& log) {
    // Ownership is taken before anything can fail, so each early return closes the device. The
    // context is declared after it and is therefore destroyed first, which ALC needs before the
    // device can close.
    std::unique_ptr<ALCdevice, CloseDevice> owned(device);
    if (!owned) {
        log.warning("No sound device is available; the game plays silently");
        return nullptr;
    }
    std::unique_ptr<ALCcontext, DestroyContext> context(alcCreateContext(owned.get(), contextAttributes));
    if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
        log.warning("The sound device could not be started; the game plays silently");
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(owned), std::move(context)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<ALCdevice, CloseDevice> device,
                                     std::unique_ptr<ALCcontext, DestroyContext> context)
    : device_(std::move(device)), context_(std::move(context)) {
    // AL keeps an error until it is read, so an older one is cleared here; otherwise the first
    // check in the loop would blame it on alGenSources and leave the pool empty.
    alGetError();
    for (std::size_t i = 0; i < kOneShotVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // fewer voices is still sound
        makeFlat(source);
        oneShots_.push_back({source, 0});
    }
    // Uploading needs a current context, which openOn has set by the time it constructs the
    // device.
    for (const std::string& name : synthLibrary().names()) buffers_.bufferFor(synthesizedClip(name));
}

// Sources go before buffers, since AL will not delete a buffer that is still attached to a source.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    makeCurrent();
    for (auto& [voice, source] : loops_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (OneShotVoice& v : oneShots_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (ALuint buffer : buffers_.all()) alDeleteBuffers(1, &buffer);
    // context_ goes before device_ (reverse order of declaration).
}

// The current context is per process; another device (a test's second one, a host
// swapping devices) may have taken it since the last call.
bool OpenAlAudioDevice::makeCurrent() const {
    return alcGetCurrentContext() == context_.get() || alcMakeContextCurrent(context_.get()) == ALC_TRUE;
}

// Expects a clip with samples and a usable rate, as DeviceBuffers promises its upload function. On
// an AL error it returns 0 and leaves no buffer behind. The PCM vector may die on return because
// alBufferData copies it.
ALuint OpenAlAudioDevice::upload(const AudioClip& clip) {
    std::vector<std::int16_t> pcm(clip.samples->size());
    std::transform(clip.samples->begin(), clip.samples->end(), pcm.begin(), pcm16);
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// Takes the first voice that is silent, or else the one with the lowest starting number. With 16
// busy voices numbered 1 to 16, voice 1 is cut off and renumbered 17, so the one numbered 2 is
// next in line. Returns 0 if the pool has no sources at all.
ALuint OpenAlAudioDevice::oneShotSource() {
    if (oneShots_.empty()) return 0;
    OneShotVoice* oldest = &oneShots_.front();
    for (OneShotVoice& v : oneShots_) {
        if (!isSounding(v.source)) {
            oldest = &v;
            break;
        }
        if (v.startedAs < oldest->startedAs) oldest = &v;
    }
    // The stop matters for a stolen voice: AL rejects a new buffer on a source that is playing or
    // paused.
    alSourceStop(oldest->source);
    oldest->startedAs = ++started_;
    return oldest->source;
}

void OpenAlAudioDevice::playOnce(const AudioClip& clip, float volume, const std::string&, float pitch) {
    if (paused_ || !makeCurrent()) return;
    const ALuint buffer = buffers_.bufferFor(clip);
    if (buffer == 0) return;
    const ALuint source = oneShotSource();
    if (source == 0) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, playableGain(volume));
    // A voice is reused for the next one-shot, so every one sets its own pitch.
    alSourcef(source, AL_PITCH, playablePitch(pitch));
    alSourcePlay(source);
}

VoiceId OpenAlAudioDevice::startLoop(const AudioClip& clip, float volume, const std::string&) {
    if (!makeCurrent()) return 0;
    const ALuint buffer = buffers_.bufferFor(clip);
    if (buffer == 0) return 0;
    // Clears any earlier error, so that the check below speaks for alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    makeFlat(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcef(source, AL_GAIN, playableGain(volume));
    // While paused the source stays in its initial state and waits in held_; resume then plays it
    // from its beginning.
    if (paused_) {
        held_.push_back(source);
    } else {
        alSourcePlay(source);
    }
    const VoiceId voice = nextVoice_++;
    loops_.emplace(voice, source);
    return voice;
}

void OpenAlAudioDevice::setLoopVolume(VoiceId voice, float volume) {
    auto it = loops_.find(voice);
    if (it == loops_.end() || !makeCurrent()) return;
    alSourcef(it->second, AL_GAIN, playableGain(volume));
}

void OpenAlAudioDevice::stopLoop(VoiceId voice) {
    auto it = loops_.find(voice);
    if (it == loops_.end() || !makeCurrent()) return;
    // A source left in held_ would be played by resume after its deletion, when AL may already
    // have given its name to another voice.
    std::erase(held_, it->second);
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    loops_.erase(it);
}

void OpenAlAudioDevice::pause() {
    if (paused_ || !makeCurrent()) return;
    paused_ = true;
    auto hold = [this](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Finished one-shots are passed over, since resume would otherwise play them again from
        // the start.
        if (state != AL_PLAYING) return;
        alSourcePause(source);
        held_.push_back(source);
    };
    for (const OneShotVoice& v : oneShots_) hold(v.source);
    for (const auto& entry : loops_) hold(entry.second);
}

void OpenAlAudioDevice::resume() {
    if (!paused_ || !makeCurrent()) return;
    paused_ = false;
    // Playing a paused source continues it from where it stopped, while one still in its initial
    // state begins.
    for (ALuint source : held_) alSourcePlay(source);
    held_.clear();
}

std::size_t OpenAlAudioDevice::soundingVoices() const {
    if (!makeCurrent()) return 0;
    std::size_t n = 0;
    // Paused voices are counted in these two loops and unstarted ones in the last, so none counts
    // twice: two paused loops and one started during the pause make three.
    for (const OneShotVoice& v : oneShots_) n += isSounding(v.source) ? 1 : 0;
    for (const auto& entry : loops_) n += isSounding(entry.second) ? 1 : 0;
    // Loops started while paused have not begun, but they are voices all the same.
    for (ALuint source : held_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        n += state == AL_INITIAL ? 1 : 0;
    }
    return n;
}

}  // namespace tz::quarn::platform
