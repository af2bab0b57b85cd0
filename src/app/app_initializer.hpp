#pragma once
// The scene entry: at creation it builds the top level of the manager tree and the game
// model, and hands the model on; on the first frame it keeps the screen awake.
#include <memory>

#include "framework/core/base_mediator.hpp"
#include "game/app/game_model.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"

namespace tz::quarn::game {

class AppManager;
class GameManager;
class UIManager;

struct AppInitializerParts {
    platform::Ref<AppManager> _appManager;
    platform::Ref<GameManager> _gameManager;
    platform::Ref<UIManager> _uiManager;
};

class AppInitializer : public platform::Component, public platform::WithParts<AppInitializerParts> {
public:
    // The model of this scene load (nullptr before the creation hook ran).
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }
    std::shared_ptr<framework::core::BaseMediator> topMediator() const { return _topMediator; }

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    std::shared_ptr<GameModel> _gameModel;
    std::shared_ptr<framework::core::BaseMediator> _topMediator;
};

}  // namespace tz::quarn::game
