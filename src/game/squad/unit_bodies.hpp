#pragma once
// The fifteen body models of the unit template, one a level. A body grows with its level
// and every three levels puts on one more piece of gear, so a level can be told from the
// silhouette alone: plain (1-3), a helmet (4-6), shoulder pads (7-9), a sword (10-12) and a
// cape with a gold helmet (13-15). Every piece is a skinned part of the one figure, so the
// unit's poses move it with the body.
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

// How much bigger than a level-1 body the body of `level` is drawn (1 at level 1).
float unitBodyScale(int level);
// Height of the top of the body of `level` (its helmet or its head) above its feet.
float unitBodyTop(int level);
// Where the body of `level` holds its ball: beside its left hand, in the body's own space.
platform::Vec3 unitHandPoint(int level);

// The bodies under a new holder object "Bodies" of `root`, all hidden; entry level − 1 is
// the body of that level. Each body's first skinned renderer is its torso, whose material
// takes the squad's palette.
struct UnitBodies {
    platform::Ref<platform::GameObject> holder;
    std::vector<platform::Ref<platform::GameObject>> bodies;
};
UnitBodies buildUnitBodies(platform::GameObject& root);

}  // namespace tz::quarn::game
