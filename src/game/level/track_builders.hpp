#pragma once
// The builders of everything a level template places besides its hazards: the road, the
// money pickups and the level end with its stop slots and celebration.
#include "game/level/level_template.hpp"
#include "game/level/money.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

// The road under the board and the track, with lane stripes and rails.
void buildTrack(platform::GameObject& root, float length);

platform::Ref<Money> buildPickup(platform::GameObject& root, const PickupSpec& authored);

// The finish line, the rows of stop slots and the celebration trigger.
void buildLevelEnd(platform::GameObject& root, const LevelEndSpec& authored);

}  // namespace tz::quarn::game
