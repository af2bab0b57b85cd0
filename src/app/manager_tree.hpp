#pragma once
// The scene objects of the manager tree and the references between them: the entry, the
// three top managers, the five gameplay managers, the pass manager (left unwired) and the
// three presenters. Later content (board, level templates, screens) takes what it needs
// from the handles returned here.
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class AppInitializer;
class AppManager;
class GameManager;
class UIManager;
class PlayerManager;
class GridManager;
class InputManager;
class MergeManager;
class LevelManager;
class PassManager;
class GamePlayPresenter;
class SuccessPresenter;
class FailPresenter;

struct ManagerTree {
    platform::Ref<AppInitializer> appInitializer;
    platform::Ref<AppManager> appManager;
    platform::Ref<GameManager> gameManager;
    platform::Ref<UIManager> uiManager;
    platform::Ref<PlayerManager> playerManager;
    platform::Ref<GridManager> gridManager;
    platform::Ref<InputManager> inputManager;
    platform::Ref<MergeManager> mergeManager;
    platform::Ref<LevelManager> levelManager;
    platform::Ref<PassManager> passManager;
    platform::Ref<GamePlayPresenter> gamePlayPresenter;
    platform::Ref<SuccessPresenter> successPresenter;
    platform::Ref<FailPresenter> failPresenter;
};

// Call inside the scene's build block, so that no creation hook runs before the
// references are set.
ManagerTree buildManagerTree(platform::Scene& scene);

}  // namespace tz::quarn::game
