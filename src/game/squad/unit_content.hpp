#pragma once
// The unit template: one recipe that every bought, restored or merged unit is copied from.
#include "game/app/board_shape.hpp"
#include "platform/core/prefab.hpp"

namespace tz::quarn::game {

// Highest level a unit can be bought or merged to.
inline constexpr int kUnitLevels = kMaxUnitLevel;
// Badge sprites per list: the highest level plus every ball a unit could catch in one run
// (each of the other fourteen units of a full board may pass to it).
inline constexpr int kBadgeSprites = kUnitLevels + (kBoardSlots - 1);
// Height at which a held unit hangs over what the finger shows (a slot of the board, or
// the unit standing on one), above the slots: the slot straight below it is where it drops.
inline constexpr float kUnitDragHeight = 1.0f;
// Height of the middle of a unit's body above its feet: where a finger picks it up.
inline constexpr float kUnitBodyCentre = 0.6f;

platform::Prefab makeUnitPrefab();

}  // namespace tz::quarn::game
