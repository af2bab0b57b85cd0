/*
 * Ties each sound's name to the function that synthesizes it and adds the pairs to the library it
 * is given.
 */
#include "game/content/sounds.hpp"

#include <utility>

#include "platform/audio/synth_library.hpp"

namespace tz::quarn::game::sounds {

void registerSounds(platform::SynthLibrary& library) {
    // Holds the functions themselves, uncalled, so building the table renders no samples; a new
    // sound needs its row here.
    const std::pair<const char*, platform::SynthLibrary::Recipe> recipes[] = {
        {kCoin, coin},       {kHit, hit},   {kWall, wallBreak},   {kSuccess, success},
        {kFail, fail},       {kClap, clap}, {kLanding, landing},  {kMusic, music},
        {kBuy, buy},         {kMerge, merge},
    };
    for (const auto& [name, recipe] : recipes) library.add(name, recipe);
}

}  // namespace tz::quarn::game::sounds
