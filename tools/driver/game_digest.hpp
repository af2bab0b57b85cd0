#pragma once
// A short hash of what makes one game differ from another: the progress (level, wallet,
// level money, tutorial), the phase and the open panels, the board's stored levels, every
// unit's level, health, state and position to a millimetre, every hazard's health, the
// pickups and the frames the level has run. Two sessions that agree on all of these have
// the same digest; a replay compares them at its checkpoints.
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::tools {

// Sixteen lower-case hex digits.
std::string gameDigest(platform::Engine& engine);

}  // namespace tz::quarn::tools
