#pragma once
// The game has one scene, loaded again for every new attempt at a level.
namespace tz::quarn::game {

inline constexpr const char* kGameScenePath = "QuarnGame/Scenes/SC_Game";

}  // namespace tz::quarn::game
