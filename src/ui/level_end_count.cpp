#include "ui/level_end_count.hpp"

#include "game/level/level_end.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::game {

std::optional<float> levelEndPlayerCount(platform::Scene& scene) {
    platform::GameObject* finish = scene.findWithTag("LevelEnd");
    const LevelEnd* levelEnd = finish ? finish->getComponent<LevelEnd>() : nullptr;
    if (!levelEnd) return std::nullopt;
    return static_cast<float>(levelEnd->LevelEndCounter());
}

}  // namespace tz::quarn::game
