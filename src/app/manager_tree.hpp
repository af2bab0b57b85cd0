#pragma once
// The scene objects of the manager tree and the references between them: the entry, the
// three top managers, the five gameplay managers, the pass manager (left unwired) and the
// three presenters. Later content (board, level templates, screens) takes what it needs
// from the handles returned here.
#include "game/board/board_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "ui/screen_content.hpp"

namespace tz::quarn::game {

class AppInitializer;
class AppManager;
class GameManager;
class LevelManager;
class PassManager;

struct ManagerTree {
    platform::Ref<AppInitializer> appInitializer;
    platform::Ref<AppManager> appManager;
    platform::Ref<GameManager> gameManager;
    // The player, grid, input and merge managers.
    BoardManagers board;
    platform::Ref<LevelManager> levelManager;
    platform::Ref<PassManager> passManager;
    // The UI manager and the three presenters.
    ScreenManagers screens;
};

// Call inside the scene's build block, so that no creation hook runs before the
// references are set.
ManagerTree buildManagerTree(platform::Scene& scene);

}  // namespace tz::quarn::game
