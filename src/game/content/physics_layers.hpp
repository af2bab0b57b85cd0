#pragma once
// The game's physics layers: the board slots that a dropped unit finds by ray, the units,
// the solid colliders of every hazard, and the thrown balls. Rules name the layers
// ("Player", "Enemy", "Ball"); content places objects on them by number.
namespace tz::quarn::game::layers {

inline constexpr int kSlot = 6;
inline constexpr int kPlayer = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kBall = 10;

inline constexpr const char* kSlotName = "Slot";
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kEnemyName = "Enemy";
inline constexpr const char* kBallName = "Ball";

void registerLayers();

}  // namespace tz::quarn::game::layers
