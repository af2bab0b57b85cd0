#pragma once
// The game's sounds, each made from tones at kSampleRate. The same call gives the same
// samples on every run and every platform.
#include <vector>

namespace tz::quarn::platform::synth {

std::vector<float> coin();       // a bright two-note chime
std::vector<float> hit();        // a dull thud
std::vector<float> wallBreak();  // a noisy crunch with falling debris
std::vector<float> success();    // a rising major arpeggio
std::vector<float> fail();       // a falling minor line that sags at the end
std::vector<float> clap();       // a short burst of hand claps
std::vector<float> landing();    // a soft pop
// Four bars at 120 beats a minute that repeat without a seam.
std::vector<float> music();

}  // namespace tz::quarn::platform::synth
