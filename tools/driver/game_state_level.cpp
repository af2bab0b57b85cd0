/*
 * Lists the hazards and pickups of the level now placed, plus the level's template number and the
 * level-end counter. The counter comes from a tagged object in the scene and the rest from the
 * LevelManager's current level, so the counter is read even without a level. The digest takes
 * hazards and pickups in the order listed here.
 */
#include "driver/game_state.hpp"

#include <cmath>
#include <vector>

#include "game/app/hazard_kinds.hpp"
#include "game/level/abs_enemy.hpp"
#include "game/level/level.hpp"
#include "game/level/level_end.hpp"
#include "game/level/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::tools {

namespace {


// Null at the first missing link: scene, manager object, component or current level.
game::Level* placedLevel(platform::Engine& engine) {
    platform::Scene* scene = engine.scene();
    platform::GameObject* o = scene ? scene->find("LevelManager") : nullptr;
    auto* manager = o ? o->getComponent<game::LevelManager>() : nullptr;
    return manager ? manager->CurrentLevel().get() : nullptr;
}

}  // namespace

void writeLevelState(platform::Engine& engine, Json& out) {
    Json hazards = Json::array();
    Json pickups = Json::array();
    game::Level* level = placedLevel(engine);
    if (level) {
        std::vector<game::AbsEnemy*> found;
        level->gameObject().getComponentsInChildren(found, true);
        for (game::AbsEnemy* h : found) {
            // A fallen enemy or obstacle is gone from the moment it dies.
            if (h->gameObject().destroyRequested()) continue;
            hazards.push_back({{"kind", game::hazardKindName(h->Kind())},
                               {"level", h->Level()},
                               {"health", h->Health()},
                               {"damage", h->Damage()},
                               {"alive", !h->IsDead()},
                               {"pos", roundedPosition(h->transform().position())}});
        }
        for (const auto& ref : level->MoneyList()) {
            game::Money* money = ref.get();
            if (!money) continue;
            // Only a CollectMoney() of exactly 1 counts as collected, and such a pickup stays in
            // the list.
            pickups.push_back({{"id", money->ID()},
                               {"value", money->MoneyCount()},
                               {"collected", money->CollectMoney() == 1},
                               {"pos", roundedPosition(money->transform().position())}});
        }
    }
    // Both lists are written even without a level, as empty arrays, so readers find the keys.
    out["hazards"] = std::move(hazards);
    out["pickups"] = std::move(pickups);
    out["level_template"] = level ? level->TemplateIndex() : 0;
    platform::GameObject* end = engine.scene() ? engine.scene()->findWithTag("LevelEnd") : nullptr;
    auto* levelEnd = end ? end->getComponent<game::LevelEnd>() : nullptr;
    // A missing scene, object or component reads as a count of 0.
    out["level_end"] = Json{{"count", levelEnd ? levelEnd->LevelEndCounter() : 0}};
}

}  // namespace tz::quarn::tools
