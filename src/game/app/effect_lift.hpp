#pragma once
// Effects play half a unit above the point they mark (the foot of a hazard, a slot, a
// unit's trigger volume), so that they show above the ground and the board.
#include "platform/core/math.hpp"

namespace tz::quarn::game {

inline const platform::Vec3 kEffectLift{0.0f, 0.5f, 0.0f};

}  // namespace tz::quarn::game
