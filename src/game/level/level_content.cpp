/*
 * Turns level templates into prefabs and hands them to the level manager. buildLevelContent loads
 * the templates, levelPrefabs settles which template each list position plays, and levelPrefab
 * wraps one in a function that builds its parts under a root object. The list handed over is never
 * empty.
 */
#include "game/level/level_content.hpp"

#include "game/app/shared_sound.hpp"
#include "game/level/builtin_level.hpp"
#include "game/level/hazard_builders.hpp"
#include "game/level/level.hpp"
#include "game/level/level_loading.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/track_builders.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::game {

using platform::GameObject;

platform::Prefab levelPrefab(const LevelTemplate& level, std::int32_t index) {
    // The function holds its own copy of the template, because the loaded list is a temporary that
    // is gone once buildLevelContent returns.
    return platform::Prefab("Level", [level, index](GameObject& root) {
        buildTrack(root, level.trackLength);
        for (const HazardSpec& h : level.hazards) buildHazard(root, h);
        std::vector<platform::Ref<Money>> moneyList;
        for (const PickupSpec& p : level.pickups) moneyList.push_back(buildPickup(root, p));
        buildLevelEnd(root, level.levelEnd);
        root.addComponent<Level>().setContent({std::move(moneyList), index, level.name});
    });
}

std::vector<platform::Prefab> levelPrefabs(const std::vector<std::optional<LevelTemplate>>& templates,
                                           platform::Log& log) {
    std::vector<platform::Prefab> out;
    std::int32_t firstValid = -1;
    for (std::size_t i = 0; i < templates.size() && firstValid < 0; ++i) {
        if (templates[i]) firstValid = static_cast<std::int32_t>(i);
    }
    if (firstValid < 0) {
        // An empty list is the loader's to explain; it has said why.
        if (!templates.empty()) {
            log.error(std::string("No valid level template in ") + kLevelTemplateIndex + kBuiltInLevelPlayed);
        }
        out.push_back(levelPrefab(builtInLevelTemplate(), kBuiltInLevelIndex));
        return out;
    }
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // A refused entry keeps its position but takes the content and index of the first valid
        // one: with only entries 1 and 3 of four valid, the prefabs carry indexes 1, 1, 1, 3.
        const auto index = templates[i] ? static_cast<std::int32_t>(i) : firstValid;
        out.push_back(levelPrefab(*templates[static_cast<std::size_t>(index)], index));
    }
    return out;
}

void buildLevelContent(platform::Scene& scene, const platform::Ref<LevelManager>& levelManager) {
    ensureSharedSound(scene);
    platform::Log& log = scene.engine().log();
    // Without a manager nothing is loaded, though the shared sound is already in place.
    if (LevelManager* manager = levelManager.get()) {
        manager->setLevels(levelPrefabs(
            loadLevelTemplates(log, LevelTemplateCache::of(scene.engine()), ReloadNotes::of(scene.engine())), log));
    }
}

}  // namespace tz::quarn::game
