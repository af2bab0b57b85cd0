#pragma once
// The game's sounds, each made from tones at the synthesizer's sample rate, and the names
// content plays them by. The same call gives the same samples on every run and every
// platform.
#include <vector>

namespace tz::quarn::platform {
class SynthLibrary;
}

namespace tz::quarn::game::sounds {

inline constexpr const char* kCoin = "coin";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kWall = "wall";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kFail = "fail";
inline constexpr const char* kClap = "clap";
inline constexpr const char* kLanding = "landing";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kBuy = "buy";
inline constexpr const char* kMerge = "merge";

std::vector<float> coin();       // a bright two-note chime
std::vector<float> hit();        // a dull thud
std::vector<float> wallBreak();  // a noisy crunch with falling debris
std::vector<float> success();    // a rising major arpeggio
std::vector<float> fail();       // a falling minor line that sags at the end
std::vector<float> clap();       // a short burst of hand claps
std::vector<float> landing();    // a soft pop
std::vector<float> buy();        // a quick bright blip, the till
std::vector<float> merge();      // a rising three-note chime with a shimmer
// Four bars at 120 beats a minute that repeat without a seam.
std::vector<float> music();

// Gives `library` the recipe of every sound above under its name; each is made the first
// time it is asked for (a few milliseconds for all of them).
void registerSounds(platform::SynthLibrary& library);

}  // namespace tz::quarn::game::sounds
