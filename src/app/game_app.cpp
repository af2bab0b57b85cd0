/*
 * Fills in the description a host runs: the title, a 720 by 1280 portrait window, and the scene
 * path with the function that registers it.
 */
#include "app/game_app.hpp"

#include "app/game_scene.hpp"

namespace tz::quarn::game {

platform::AppDescription gameApp() {
    platform::AppDescription app;
    app.title = "Merge Squad";
    app.scenePath = kGameScenePath;
    app.registerScenes = registerGameScene;
    app.windowWidth = 720;
    app.windowHeight = 1280;
    return app;
}

}  // namespace tz::quarn::game
