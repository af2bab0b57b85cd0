#include "game/content/sounds.hpp"

#include <utility>

#include "platform/audio/synth_library.hpp"

namespace tz::quarn::game::sounds {

void registerSounds(platform::SynthLibrary& library) {
    using Make = std::vector<float> (*)();
    const std::pair<const char*, Make> recipes[] = {
        {kCoin, coin},       {kHit, hit},   {kWall, wallBreak},   {kSuccess, success},
        {kFail, fail},       {kClap, clap}, {kLanding, landing},  {kMusic, music},
    };
    for (const auto& [name, make] : recipes) library.add(name, make());
}

}  // namespace tz::quarn::game::sounds
