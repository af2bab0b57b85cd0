/*
 * Builds the manager part of the game scene in two passes: first it creates the scene objects with
 * their components, then it hands the top-level components references to those they work with.
 * Both passes must finish inside the caller's build block, before creation hooks run. The handles
 * gathered on the way go back to the caller, which passes them to the board, level and screen
 * builders.
 */
#include "app/manager_tree.hpp"

#include <string>

#include "app/analytics_starter.hpp"
#include "app/app_initializer.hpp"
#include "app/app_manager.hpp"
#include "app/game_manager.hpp"
#include "game/board/grid_manager.hpp"
#include "game/board/input_manager.hpp"
#include "game/board/merge_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/squad/pass_manager.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/core/game_object.hpp"
#include "ui/fail_presenter.hpp"
#include "ui/game_play_presenter.hpp"
#include "ui/success_presenter.hpp"
#include "ui/ui_manager.hpp"

namespace tz::quarn::game {

namespace {

// One object per component, named after it, so that the scene reads like its tree.
template <class T>
platform::Ref<T> addObjectWith(platform::Scene& scene, const std::string& name, platform::Transform* parent = nullptr) {
    // The `template` keyword is required because the component's type depends on T; without it
    // `ref<T>` would not parse as a template call.
    return scene.createObject(name, parent).addComponent<T>().template ref<T>();
}

}  // namespace

ManagerTree buildManagerTree(platform::Scene& scene) {
    ManagerTree t;
    // findGameModel looks this object up by its exact name, so renaming it here alone makes that
    // lookup return nullptr.
    t.appInitializer = addObjectWith<AppInitializer>(scene, "AppInitializer");
    t.appManager = addObjectWith<AppManager>(scene, "AppManager");
    t.gameManager = addObjectWith<GameManager>(scene, "GameManager");
    t.screens.uiManager = addObjectWith<UIManager>(scene, "UIManager");

    // This parent only groups objects in the scene; message routing follows the parts set below,
    // not the transforms.
    platform::Transform& gameplay = scene.createObject("Managers").transform();
    t.board.playerManager = addObjectWith<PlayerManager>(scene, "PlayerManager", &gameplay);
    t.board.gridManager = addObjectWith<GridManager>(scene, "GridManager", &gameplay);
    t.board.inputManager = addObjectWith<InputManager>(scene, "InputManager", &gameplay);
    t.board.mergeManager = addObjectWith<MergeManager>(scene, "MergeManager", &gameplay);
    t.levelManager = addObjectWith<LevelManager>(scene, "LevelManager", &gameplay);
    // In none of the parts lists below, so only the returned handle leads to it.
    t.passManager = addObjectWith<PassManager>(scene, "PassManager", &gameplay);

    platform::Transform& presenters = scene.createObject("Presenters").transform();
    t.screens.gamePlayPresenter = addObjectWith<GamePlayPresenter>(scene, "GamePlayPresenter", &presenters);
    t.screens.successPresenter = addObjectWith<SuccessPresenter>(scene, "SuccessPresenter", &presenters);
    t.screens.failPresenter = addObjectWith<FailPresenter>(scene, "FailPresenter", &presenters);

    scene.createObject("AnalyticsStarter").addComponent<AnalyticsStarter>();

    // Parts take the handles as they are now, so a component created after this point would be
    // passed on as an empty reference.
    t.appInitializer->setParts({t.appManager, t.gameManager, t.screens.uiManager});
    // The order follows the fields of GameManagerParts, which is the order of joining the
    // mediator, whatever order the objects were created in.
    t.gameManager->setParts(
        {t.board.playerManager, t.board.gridManager, t.board.inputManager, t.board.mergeManager, t.levelManager});
    t.screens.uiManager->setParts(UIManagerPresenters{t.screens.gamePlayPresenter, t.screens.successPresenter, t.screens.failPresenter});
    return t;
}

}  // namespace tz::quarn::game
