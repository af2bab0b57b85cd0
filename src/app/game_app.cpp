#include "app/game_app.hpp"

#include "app/game_scene.hpp"
#include "game/level/level_loading.hpp"

namespace tz::quarn::game {

namespace {
constexpr std::size_t kLevelFilesAPiece = 4;
}

platform::AppDescription gameApp() {
    platform::AppDescription app;
    app.title = "Merge Squad";
    app.scenePath = kGameScenePath;
    app.registerScenes = registerGameScene;
    // A few level files a call: each a task of the page's start.
    app.prepareContent = [](platform::Engine& engine) {
        return parseLevelTemplatesAhead(LevelTemplateCache::of(engine), kLevelFilesAPiece);
    };
    app.windowWidth = 720;
    app.windowHeight = 1280;
    return app;
}

}  // namespace tz::quarn::game
