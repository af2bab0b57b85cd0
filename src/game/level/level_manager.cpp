/*
 * Places one level template in the scene and, when the success panel opens, has the placed level
 * reset its pickups. PlaceLevel needs the model and the templates set before it runs. If it stops
 * early, _currentLevel stays empty and ResetCollectMoney does nothing.
 */
#include "game/level/level_manager.hpp"

#include "game/app/game_messages.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::game {

namespace {

// A remainder that is never negative, so that an edited level number of 0 or below still
// names a template instead of indexing before the list.
std::int32_t floorMod(std::int64_t a, std::int32_t n) {
    const std::int64_t r = a % n;
    return static_cast<std::int32_t>(r < 0 ? r + n : r);
}

}  // namespace

void LevelManager::Receive(const framework::core::BaseEventArgs& e) {
    if (framework::core::exactly<OpenSuccessPanelEventArgs>(e)) ResetCollectMoney();
}

void LevelManager::ResetCollectMoney() {
    if (Level* level = _currentLevel.get()) level->ResetCollectMoney();
}

std::int32_t LevelManager::TemplateIndexFor(std::int32_t level, std::int32_t templateCount) {
    if (templateCount <= 0) return -1;
    if (level <= 16) return floorMod(static_cast<std::int64_t>(level) - 1, templateCount);
    // With 16 templates, level 17 gives index 1, and level 32, whose remainder is 0, is moved to 1
    // as well. The second remainder matters for a single template, where that 1 has to wrap back
    // to 0.
    std::int32_t r = level % templateCount;
    if (r == 0) r = 1;
    return r % templateCount;
}

void LevelManager::PlaceLevel() {
    if (!_gameModel) {
        engine().log().error("[_gameModel] is not set in [LevelManager]");
        return;
    }
    const auto index = TemplateIndexFor(_gameModel->Level(), static_cast<std::int32_t>(_levels.size()));
    if (index < 0) {
        engine().log().error("LevelManager has no level template to place");
        return;
    }
    Level* placed = _levels[static_cast<std::size_t>(index)].instantiateAs<Level>(scene());
    if (!placed) {
        engine().log().error("Level template " + _levels[static_cast<std::size_t>(index)].name() +
                             " has no Level on its root");
        return;
    }
    placed->SetIdMoney();
    _currentLevel = placed->ref<Level>();
}

}  // namespace tz::quarn::game
