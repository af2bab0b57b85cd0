#pragma once
// The few building blocks the sound effects and the music are made of: tones (an
// oscillator or noise with a gliding pitch, a short attack, an exponential decay and a
// click-free end) mixed into a mono track that is then levelled and cut to 16-bit steps.
#include <cstdint>
#include <vector>

#include "platform/core/random.hpp"

namespace tz::quarn::platform::synth {

// Low enough to keep the music small in memory and in the browser, high enough for the
// brightest effect (a coin near 1.3 kHz with its square-wave overtones).
constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Tone {
    double start = 0.0;    // seconds into the track
    double length = 0.1;   // seconds from the first sample to silence
    double startHz = 440.0;  // unused by noise
    double endHz = 0.0;    // glides (evenly in pitch) to this by the end; 0 keeps startHz
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    double attack = 0.004;  // seconds of rise from silence
    double decay = 0.0;     // per second, after the attack; 0 holds the level
    double lowpassHz = 0.0;   // 0: unfiltered
    double highpassHz = 0.0;  // 0: unfiltered
};

// The frequency of a MIDI note number (69 is A4 = 440 Hz).
double noteHz(int midiNote);

class Track {
public:
    // A track of `seconds`; a looping track folds what sounds past its end back onto its
    // start, so that the seam sounds like any other moment of the loop.
    Track(double seconds, bool loops, std::uint64_t noiseSeed = 1);

    void add(const Tone& tone);

    // The samples scaled so that the loudest reaches `peak` (0..1), on 16-bit steps, so the
    // clip is exactly the PCM the device will hear.
    std::vector<float> finish(float peak) const;

private:
    std::vector<double> mix_;
    bool loops_;
    Random noise_;
};

}  // namespace tz::quarn::platform::synth
