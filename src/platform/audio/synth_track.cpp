#include "platform/audio/synth_track.hpp"

#include <algorithm>
#include <cmath>

namespace tz::quarn::platform::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Every tone fades out over its last few milliseconds: an envelope that stops while still
// audible is a click.
constexpr double kRelease = 0.008;

// The curves are worked out in single precision, which is far finer than the 16-bit samples
// they end in: the double-precision exp, log, pow and sin would bring their tables into the
// page's wasm (7 KB of brotli).
double expOf(double x) { return std::exp(static_cast<float>(x)); }

// One-pole filter coefficient for a cut-off frequency.
double onePole(double hz) { return 1.0 - expOf(-2.0 * kPi * hz / kSampleRate); }

double oscillator(Wave wave, double phase, Random& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(static_cast<float>(2.0 * kPi * phase));
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Saw: return 2.0 * phase - 1.0;
        case Wave::Noise: return 2.0 * noise.value01() - 1.0;
    }
    return 0.0;
}

}  // namespace

double noteHz(int midiNote) { return 440.0 * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

Track::Track(double seconds, bool loops, std::uint64_t noiseSeed)
    : mix_(static_cast<std::size_t>(std::max(0.0, std::round(seconds * kSampleRate))), 0.0),
      loops_(loops),
      noise_(noiseSeed) {}

void Track::add(const Tone& tone) {
    const bool pitched = tone.wave != Wave::Noise;
    if (mix_.empty() || !(tone.length > 0.0) || (pitched && !(tone.startHz > 0.0))) return;
    const auto first = static_cast<long>(std::lround(tone.start * kSampleRate));
    const auto count = static_cast<long>(std::lround(tone.length * kSampleRate));
    const auto size = static_cast<long>(mix_.size());
    const double endHz = tone.endHz > 0.0 ? tone.endHz : tone.startHz;
    const double glide = pitched ? std::log(static_cast<float>(endHz / tone.startHz)) : 0.0;
    const double lowpass = tone.lowpassHz > 0.0 ? onePole(tone.lowpassHz) : 1.0;
    const double highpass = tone.highpassHz > 0.0 ? onePole(tone.highpassHz) : 0.0;
    // Pitch and decay change by a constant factor each sample, which is cheaper than
    // working them out from the time (this runs at start-up, also in the browser).
    const double glideStep = expOf(glide / (tone.length * kSampleRate));
    const double decayStep = expOf(-tone.decay / kSampleRate);
    const double riseStep = tone.attack > 0.0 ? 1.0 / (tone.attack * kSampleRate) : 1.0;
    const double releaseStep = 1.0 / (kRelease * kSampleRate);
    double hz = tone.startHz, rise = 0.0, fall = 1.0;
    double phase = 0.0, low = 0.0, bass = 0.0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (loops_) {
            at %= size;
            if (at < 0) at += size;
        }
        const bool inside = at >= 0 && at < size;
        if (inside) {
            double s = oscillator(tone.wave, phase, noise_);
            low += lowpass * (s - low);
            s = low;
            bass += highpass * (s - bass);
            s -= bass;
            const double end = std::min(1.0, static_cast<double>(count - i) * releaseStep);
            mix_[static_cast<std::size_t>(at)] += tone.gain * std::min(1.0, rise) * fall * end * s;
        }
        if (rise < 1.0) {
            rise += riseStep;
        } else {
            fall *= decayStep;
        }
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        hz *= glideStep;
    }
}

std::vector<float> Track::finish(float peak) const {
    double loudest = 0.0;
    for (double s : mix_) loudest = std::max(loudest, std::abs(s));
    // A silent mix gets scale 0 instead of a division by zero.
    const double scale = loudest > 0.0 ? std::clamp(static_cast<double>(peak), 0.0, 1.0) / loudest : 0.0;
    std::vector<float> out(mix_.size());
    std::transform(mix_.begin(), mix_.end(), out.begin(), [scale](double s) {
        return static_cast<float>(std::round(s * scale * 32767.0) / 32767.0);
    });
    return out;
}

}  // namespace tz::quarn::platform::synth
