#include "game/content/sounds.hpp"

#include "platform/audio/synth_track.hpp"

namespace tz::quarn::game::sounds {

using platform::synth::noteHz;
using platform::synth::Track;
using platform::synth::Wave;
using platform::Random;

// Effects are levelled below full scale so that a few of them overlapping on the mixer
// stay clear of its limiter.
constexpr float kEffectPeak = 0.7f;

std::vector<float> coin() {
    Track t(0.45, false);
    t.add({.start = 0.0, .length = 0.08, .startHz = noteHz(83), .wave = Wave::Square, .gain = 0.35f, .decay = 4.0});
    t.add({.start = 0.07, .length = 0.38, .startHz = noteHz(88), .wave = Wave::Square, .gain = 0.35f, .decay = 9.0});
    // A sine an octave up gives the chime its shine without more square-wave buzz.
    t.add({.start = 0.07, .length = 0.3, .startHz = noteHz(100), .gain = 0.12f, .decay = 14.0});
    return t.finish(kEffectPeak);
}

std::vector<float> hit() {
    Track t(0.2, false, 2);
    t.add({.length = 0.2, .startHz = 170.0, .endHz = 50.0, .gain = 0.8f, .attack = 0.002, .decay = 16.0});
    t.add({.length = 0.04, .wave = Wave::Noise, .gain = 0.5f, .attack = 0.001, .decay = 60.0,
           .lowpassHz = 900.0});
    return t.finish(kEffectPeak);
}

std::vector<float> wallBreak() {
    Track t(0.6, false, 3);
    t.add({.length = 0.3, .startHz = 95.0, .endHz = 38.0, .gain = 0.7f, .attack = 0.002, .decay = 10.0});
    t.add({.length = 0.5, .wave = Wave::Noise, .gain = 0.8f, .attack = 0.002, .decay = 8.0,
           .lowpassHz = 2600.0});
    // Pieces landing after the first crack.
    const double debris[] = {0.06, 0.13, 0.2, 0.31, 0.42};
    float gain = 0.5f;
    for (double at : debris) {
        t.add({.start = at, .length = 0.07, .wave = Wave::Noise, .gain = gain, .attack = 0.001,
               .decay = 45.0, .lowpassHz = 5000.0, .highpassHz = 1200.0});
        gain *= 0.75f;
    }
    return t.finish(kEffectPeak);
}

std::vector<float> success() {
    Track t(1.0, false);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double at = 0.1 * i;
        const double length = last ? 0.6 : 0.16;
        t.add({.start = at, .length = length, .startHz = noteHz(notes[i]), .wave = Wave::Square, .gain = 0.22f,
               .decay = last ? 4.0 : 10.0});
        t.add({.start = at, .length = length, .startHz = noteHz(notes[i] - 12), .wave = Wave::Triangle,
               .gain = 0.35f, .decay = last ? 4.0 : 10.0});
    }
    return t.finish(kEffectPeak);
}

std::vector<float> fail() {
    Track t(1.1, false);
    const int notes[] = {67, 63, 60};  // G4 Eb4 C4
    for (int i = 0; i < 3; ++i) {
        t.add({.start = 0.16 * i, .length = 0.2, .startHz = noteHz(notes[i]), .wave = Wave::Triangle, .gain = 0.5f,
               .decay = 6.0, .lowpassHz = 2000.0});
    }
    // The last note slides down a whole tone, the sound of giving up.
    t.add({.start = 0.48, .length = 0.6, .startHz = noteHz(59), .endHz = noteHz(55), .wave = Wave::Saw,
           .gain = 0.35f, .decay = 3.0, .lowpassHz = 1200.0});
    return t.finish(kEffectPeak);
}

std::vector<float> clap() {
    Track t(0.9, false, 7);
    Random jitter(11);
    // Half a dozen pairs of hands, a little apart; each clap is a few quick bursts of
    // band-limited noise followed by a short tail, which is what makes it read as a clap.
    for (int hand = 0; hand < 6; ++hand) {
        const double at = 0.11 * hand + jitter.range(0.0f, 0.03f);
        const float gain = 0.9f - 0.1f * hand;
        for (int burst = 0; burst < 3; ++burst) {
            t.add({.start = at + 0.011 * burst, .length = 0.012, .wave = Wave::Noise, .gain = gain,
                   .attack = 0.001, .lowpassHz = 3200.0, .highpassHz = 900.0});
        }
        t.add({.start = at + 0.033, .length = 0.18, .wave = Wave::Noise, .gain = gain,
               .attack = 0.001, .decay = 22.0, .lowpassHz = 3200.0, .highpassHz = 900.0});
    }
    return t.finish(kEffectPeak);
}

std::vector<float> landing() {
    Track t(0.14, false, 5);
    t.add({.length = 0.14, .startHz = 300.0, .endHz = 140.0, .gain = 0.8f, .attack = 0.003, .decay = 28.0});
    t.add({.length = 0.025, .wave = Wave::Noise, .gain = 0.25f, .attack = 0.001, .decay = 90.0,
           .lowpassHz = 1500.0});
    // Softer than the other effects: it plays for every unit that lands on the board.
    return t.finish(0.45f);
}

std::vector<float> buy() {
    Track t(0.18, false);
    t.add({.length = 0.06, .startHz = noteHz(79), .endHz = noteHz(84), .wave = Wave::Square, .gain = 0.3f,
           .attack = 0.002, .decay = 20.0});
    t.add({.start = 0.05, .length = 0.13, .startHz = noteHz(91), .wave = Wave::Triangle, .gain = 0.4f, .decay = 18.0});
    return t.finish(0.55f);
}

std::vector<float> merge() {
    Track t(0.7, false, 9);
    const int notes[] = {72, 79, 84};  // C5 G5 C6, climbing
    for (int i = 0; i < 3; ++i) {
        const double at = 0.07 * i;
        t.add({.start = at, .length = i == 2 ? 0.5 : 0.12, .startHz = noteHz(notes[i]), .wave = Wave::Triangle,
               .gain = 0.45f, .decay = i == 2 ? 5.0 : 14.0});
        t.add({.start = at, .length = 0.1, .startHz = noteHz(notes[i] + 12), .gain = 0.15f, .decay = 20.0});
    }
    // A shimmer on the top note, the new unit arriving.
    t.add({.start = 0.14, .length = 0.3, .wave = Wave::Noise, .gain = 0.12f, .attack = 0.03, .decay = 10.0,
           .lowpassHz = 9000.0, .highpassHz = 5000.0});
    return t.finish(kEffectPeak);
}

}  // namespace tz::quarn::game::sounds
