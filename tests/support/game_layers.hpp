#pragma once
// The game's physics layers, which the engine's physics and input tests place their
// objects on.
#include "game/content/physics_layers.hpp"

namespace tz::quarn::platform::testing {

inline constexpr int kSlotLayer = game::layers::kSlot;
inline constexpr int kPlayerLayer = game::layers::kPlayer;
inline constexpr int kEnemyLayer = game::layers::kEnemy;
inline constexpr int kBallLayer = game::layers::kBall;

}  // namespace tz::quarn::platform::testing
