#pragma once
// The procedural motion of animated bodies: an animator's current state and the time spent
// in it become an offset, a turn and a squash of the body, applied under its transform.
#include <string>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

// Known states are "Run", "BackStep", "Hit" and "Twerk"; any other state (or none) stands
// still with a slow breathing motion.
Mat4 bodyPose(const std::string& state, double secondsInState);

}  // namespace tz::quarn::platform
