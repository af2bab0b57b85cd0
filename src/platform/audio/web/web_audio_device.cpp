/*
 * Plays clips through the page's Web Audio context. The EM_JS functions at the top own the
 * JavaScript side, kept in Module.msAudio, and the class below holds only numbers for its buffers
 * and loops. A clip becomes a page buffer through the DeviceBuffers cache and then a voice.
 * Synthesized clips and loops taken over from elsewhere are not made ready at opening: each call
 * of prepareNext deals with one of them, loops first, until it returns false. Pausing suspends the
 * whole context instead of single voices.
 */
#include "platform/audio/web/web_audio_device.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/audio/synth_library.hpp"
#include "platform/core/log.hpp"

// clang-format off
// The page's one audio context and what plays on it, kept beside the program's module:
// the buffers by number (0 is none), the one-shots in the order they started and the loops
// by number.
EM_JS(int, ms_audio_open, (int mostOneShots), {
    var Context = window.AudioContext || window["webkitAudioContext"];
    if (!Context) return 0;
    var ctx;
    try {
        ctx = new Context();
    } catch (e) {
        return 0;
    }
    var audio = { ctx: ctx, buffers: [null], shots: [], loops: {}, next: 1 };
    // A voice: the buffer, from its start, through a gain of its own into the output.
    audio.voice = function (buffer, gain, rate, loop) {
        // A buffer source node can be started just once, so each sound builds a new one, while the
        // decoded buffer behind it is shared.
        var source = ctx.createBufferSource();
        var level = ctx.createGain();
        source.buffer = audio.buffers[buffer];
        source.loop = loop;
        source.playbackRate.value = rate;
        level.gain.value = gain;
        source.connect(level);
        level.connect(ctx.destination);
        return { source: source, level: level, ended: false };
    };
    audio.mostOneShots = mostOneShots;
    Module.msAudio = audio;
    return 1;
});
EM_JS(void, ms_audio_close, (), {
    var audio = Module.msAudio;
    Module.msAudio = null;
    if (audio) audio.ctx.close();
});
// The pointer is a byte address and HEAPF32 counts in floats, hence the shift by 2: address 4096
// is index 1024. The samples are copied into the page's buffer, so the caller may free its own
// afterwards. The list begins with a null entry, which makes the first real number 1.
EM_JS(int, ms_audio_buffer, (const float* samples, int count, int rate), {
    var audio = Module.msAudio;
    var buffer;
    try {
        // Throws when the count or rate is one the browser does not support; the caller then gets
        // 0, meaning no buffer.
        buffer = audio.ctx.createBuffer(1, count, rate);
    } catch (e) {
        return 0;
    }
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
});
// Finished shots are filtered out before the limit is checked, so a running one is stopped only
// when mostOneShots are truly still sounding. The list is in starting order, so shift takes the
// oldest.
EM_JS(void, ms_audio_play_once, (int buffer, float gain, float rate), {
    var audio = Module.msAudio;
    var shot = audio.voice(buffer, gain, rate, false);
    audio.shots = audio.shots.filter(function (s) { return !s.ended; });
    if (audio.shots.length >= audio.mostOneShots) audio.shots.shift().source.stop();
    audio.shots.push(shot);
    shot.source.onended = function () {
        // Runs after a natural end and after a stop alike; it marks the shot for the next
        // filtering and detaches its gain from the output.
        shot.ended = true;
        shot.level.disconnect();
    };
    shot.source.start();
});
EM_JS(int, ms_audio_start_loop, (int buffer, float gain), {
    var audio = Module.msAudio;
    var loop = audio.voice(buffer, gain, 1, true);
    var id = audio.next++;
    audio.loops[id] = loop;
    // On a held context it begins when the context goes on.
    loop.source.start();
    return id;
});
EM_JS(void, ms_audio_loop_gain, (int id, float gain), {
    var audio = Module.msAudio;
    var loop = audio.loops[id];
    // Eased over a few milliseconds, so that a muted loop does not click.
    if (loop) loop.level.gain.setTargetAtTime(gain, audio.ctx.currentTime, 0.005);
});
EM_JS(void, ms_audio_stop_loop, (int id), {
    var audio = Module.msAudio;
    var loop = audio.loops[id];
    if (!loop) return;
    delete audio.loops[id];
    loop.source.stop();
    loop.level.disconnect();
});
// Holds or lets go of the whole context (letting go of a running one changes nothing).
EM_JS(void, ms_audio_hold, (int hold), {
    var ctx = Module.msAudio.ctx;
    if (hold) ctx.suspend();
    else ctx.resume();
});
// clang-format on

namespace tz::quarn::platform {

namespace {

// The page has one context, so one device at a time.
bool deviceOpen = false;

}  // namespace

std::unique_ptr<WebAudioDevice> WebAudioDevice::open(Log& log) {
    // The flag is tested first, so a second open never reaches ms_audio_open, which would replace
    // the Module.msAudio that the first device is using.
    if (deviceOpen || ms_audio_open(static_cast<int>(kOneShotVoices)) == 0) {
        log.warning("No sound device is available; the game plays silently");
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

WebAudioDevice::WebAudioDevice() : unprepared_(synthLibrary().names()) {
    deviceOpen = true;
    // prepareNext takes names from the back, so reversing the list keeps their original order and
    // makes each removal cheap.
    std::reverse(unprepared_.begin(), unprepared_.end());
}

WebAudioDevice::~WebAudioDevice() {
    ms_audio_close();
    deviceOpen = false;
}

DeviceBuffers::Buffer WebAudioDevice::upload(const AudioClip& clip) {
    std::vector<float> samples(clip.samples->size());
    std::transform(clip.samples->begin(), clip.samples->end(), samples.begin(), playableSample);
    const int buffer = ms_audio_buffer(samples.data(), static_cast<int>(samples.size()), clip.sampleRate);
    // A number below zero would turn into a huge unsigned one and pass for a buffer, so it is
    // raised to 0, which means none.
    return static_cast<DeviceBuffers::Buffer>(std::max(buffer, 0));
}

void WebAudioDevice::playOnce(const AudioClip& clip, float volume, const std::string&, float pitch) {
    if (paused_) return;
    const DeviceBuffers::Buffer buffer = buffers_.bufferFor(clip);
    if (buffer == 0) return;
    ms_audio_play_once(static_cast<int>(buffer), playableGain(volume), playablePitch(pitch));
}

VoiceId WebAudioDevice::startLoop(const AudioClip& clip, float volume, const std::string&) {
    const VoiceId voice = nextVoice_;
    // The id is used up only when the loop starts, so a clip with nothing to play leaves the next
    // id unchanged.
    if (!startLoopAs(voice, clip, volume)) return 0;
    ++nextVoice_;
    return voice;
}

bool WebAudioDevice::startLoopAs(VoiceId voice, const AudioClip& clip, float volume) {
    const DeviceBuffers::Buffer buffer = buffers_.bufferFor(clip);
    if (buffer == 0) return false;
    // Voice ids and page loop numbers are separate series: a loop taken over as voice 7 may well
    // be the page's loop 1.
    loops_[voice] = ms_audio_start_loop(static_cast<int>(buffer), playableGain(volume));
    return true;
}

// Queues loops that run under another device's ids, so that callers can go on using those ids
// here. The next id moves past them: after taking over voices 3 and 5, a fresh device hands out 6.
void WebAudioDevice::takeOver(const std::map<VoiceId, LoopingVoice>& loops) {
    for (const auto& [voice, loop] : loops) {
        if (loops_.count(voice) != 0) continue;
        carried_.insert_or_assign(voice, loop);
        nextVoice_ = std::max(nextVoice_, voice + 1);
    }
}

bool WebAudioDevice::prepareNext() {
    if (!carried_.empty()) {
        // The binding copies the entry, so it stays valid after the erase on the next line.
        const auto [voice, loop] = *carried_.begin();
        carried_.erase(carried_.begin());
        // The result is ignored: a loop whose clip has no sound is dropped from the queue, not
        // tried again.
        startLoopAs(voice, synthesizedClip(loop.clip), loop.volume);
        return true;
    }
    if (unprepared_.empty()) return false;
    buffers_.bufferFor(synthesizedClip(unprepared_.back()));
    unprepared_.pop_back();
    return true;
}

void WebAudioDevice::setLoopVolume(VoiceId voice, float volume) {
    // A loop still waiting has no page voice yet, so the new volume is stored for its start.
    if (auto carried = carried_.find(voice); carried != carried_.end()) carried->second.volume = volume;
    auto it = loops_.find(voice);
    if (it != loops_.end()) ms_audio_loop_gain(it->second, playableGain(volume));
}

void WebAudioDevice::stopLoop(VoiceId voice) {
    // Without this, a loop stopped while still waiting would be started later by prepareNext.
    carried_.erase(voice);
    auto it = loops_.find(voice);
    if (it == loops_.end()) return;
    ms_audio_stop_loop(it->second);
    loops_.erase(it);
}

void WebAudioDevice::pause() {
    if (paused_) return;
    paused_ = true;
    ms_audio_hold(1);
}

void WebAudioDevice::resume() {
    if (!paused_) return;
    paused_ = false;
    ms_audio_hold(0);
}

// Browsers may keep a context suspended until the user interacts with the page. This asks it to
// run again without touching paused_, and does nothing during a deliberate pause.
void WebAudioDevice::wake() {
    if (!paused_) ms_audio_hold(0);
}

}  // namespace tz::quarn::platform
