#include "app/game_scene.hpp"

#include "app/app_initializer.hpp"
#include "app/manager_tree.hpp"
#include "game/app/balance_cache.hpp"
#include "game/app/reload_notes.hpp"
#include "game/board/board_content.hpp"
#include "game/content/game_content.hpp"
#include "game/level/level_content.hpp"
#include "platform/core/game_object.hpp"
#include "ui/screen_content.hpp"

namespace tz::quarn::game {

void registerGameScene(platform::Engine& engine) {
    registerGameContent();
    engine.scenes().add(kGameScenePath, buildGameScene);
}

void buildGameScene(platform::Scene& scene) {
    platform::Scene::BuildBlock block(scene);
    // The balance first: what the scene's objects are set up with.
    BalanceCache::of(scene.engine()).reload(scene.engine());
    ManagerTree tree = buildManagerTree(scene);
    // The board, the level templates and the screens add their objects here, each from
    // its own builder, taking the managers and presenters they need from `tree`.
    buildBoardContent(scene, tree.board);
    buildLevelContent(scene, tree.levelManager);
    buildScreenContent(scene, tree.screens);
    // Last, so that it is drawn over everything and takes the first tap.
    ReloadNotes::of(scene.engine()).showIn(scene);
}

GameModel* findGameModel(platform::Scene& scene) {
    platform::GameObject* entry = scene.find("AppInitializer");
    AppInitializer* initializer = entry ? entry->getComponent<AppInitializer>() : nullptr;
    return initializer ? initializer->gameModel().get() : nullptr;
}

}  // namespace tz::quarn::game
