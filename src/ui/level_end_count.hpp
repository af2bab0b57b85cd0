#pragma once
// How many units stopped at the level end of the placed level, for the completion report.
#include <optional>

#include "platform/core/scene.hpp"

namespace tz::quarn::game {

// The count of the level end on the object tagged "LevelEnd"; nothing when the scene has
// no such object or it carries no level end.
std::optional<float> levelEndPlayerCount(platform::Scene& scene);

}  // namespace tz::quarn::game
