#include "game/content/sounds.hpp"

#include "platform/audio/synth_track.hpp"

namespace tz::quarn::game::sounds {

using platform::synth::noteHz;
using platform::synth::Track;
using platform::synth::Wave;

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

// One chord a bar: I - V - vi - IV in C major, as root and the two notes above it.
struct Chord {
    int root, third, fifth;
};
constexpr Chord kChords[kBars] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};

}  // namespace

std::vector<float> music() {
    Track t(kBars * kBeatsPerBar * kBeat, /*loops=*/true, 13);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const double barStart = bar * kBeatsPerBar * kBeat;
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const double at = barStart + beat * kBeat;
            // Bass on every beat, root and fifth in turn, each ringing into the next.
            const int bass = (beat % 2 == 0 ? c.root : c.fifth) - 24;
            t.add({.start = at, .length = 0.56, .startHz = noteHz(bass), .wave = Wave::Triangle, .gain = 0.5f,
                   .attack = 0.006, .decay = 3.0});
            // A soft kick on one and three.
            if (beat % 2 == 0) {
                t.add({.start = at, .length = 0.16, .startHz = 120.0, .endHz = 45.0, .gain = 0.45f,
                       .attack = 0.002, .decay = 18.0});
            }
            // A hi-hat on the off-beat.
            t.add({.start = at + kBeat / 2, .length = 0.05, .wave = Wave::Noise, .gain = 0.12f,
                   .attack = 0.001, .decay = 70.0, .highpassHz = 6000.0});
        }
        // Eighth-note arpeggio up and down the chord, an octave above it.
        const int arpeggio[8] = {c.root, c.third, c.fifth, c.root + 12, c.fifth, c.third, c.root, c.third};
        for (int step = 0; step < 8; ++step) {
            t.add({.start = barStart + step * kBeat / 2, .length = 0.22, .startHz = noteHz(arpeggio[step] + 12),
                   .wave = Wave::Square, .gain = 0.09f, .attack = 0.004, .decay = 9.0, .lowpassHz = 3500.0});
        }
    }
    // Quieter than the effects, so that they stand out over it.
    return t.finish(0.5f);
}

}  // namespace tz::quarn::game::sounds
