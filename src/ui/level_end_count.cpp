/*
 * Finds the level end by tag and asks it for its count through an interface, keeping an absent
 * level end distinct from a count of 0.
 */
#include "ui/level_end_count.hpp"

#include "game/app/level_end_interface.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::game {

std::optional<float> levelEndPlayerCount(platform::Scene& scene) {
    platform::GameObject* finish = scene.findWithTag(kLevelEndTag);
    const ILevelEndCount* levelEnd = finish ? finish->getComponent<ILevelEndCount>() : nullptr;
    if (!levelEnd) return std::nullopt;
    return static_cast<float>(levelEnd->LevelEndCounter());
}

}  // namespace tz::quarn::game
