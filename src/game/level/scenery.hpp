#pragma once
// The world around the track: a sky, the ground beside the road and a few simple props
// (trees, rocks, cacti, clouds), all in the colours of a theme that changes every few
// levels, so that the player sees the world move on as the levels go by. Scenery only:
// no collider, no rule and no stored value depends on it.
#include <cstdint>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {
class Scene;
}

namespace tz::quarn::game {

enum class PropKind : std::uint8_t { Tree, Pine, Cactus };

struct WorldTheme {
    const char* name;
    platform::Color skyTop, skyHorizon, ground;
    PropKind plant;
    platform::Color leaves, trunk, rock, cloud;
};

// Levels that share a theme before the next one comes.
inline constexpr std::int32_t kLevelsPerTheme = 4;

// The theme of level `level` (1 and up): the themes take turns, kLevelsPerTheme levels each.
const WorldTheme& worldThemeForLevel(std::int32_t level);

// The sky, the ground and the props of the theme of `level`, as objects of `scene`.
void buildScenery(platform::Scene& scene, std::int32_t level);

}  // namespace tz::quarn::game
