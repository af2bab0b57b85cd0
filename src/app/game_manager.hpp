#pragma once
// The router of the game level: it builds the game mediator on its first frame, adopts
// the five gameplay managers, and forwards the messages of the game either down to them
// or sideways to the top level. It never sends a message of its own.
#include <memory>

#include "framework/core/base_game_manager.hpp"
#include "framework/core/base_mediator.hpp"
#include "game/app/game_model.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"

namespace tz::quarn::game {

class PlayerManager;
class GridManager;
class InputManager;
class MergeManager;
class LevelManager;

// The sub-managers, in the order they join the game mediator.
struct GameManagerParts {
    platform::Ref<PlayerManager> _playerManager;
    platform::Ref<GridManager> _gridManager;
    platform::Ref<InputManager> _inputManager;
    platform::Ref<MergeManager> _mergeManager;
    platform::Ref<LevelManager> _levelManager;
};

class GameManager : public framework::game::BaseGameManager, public platform::WithParts<GameManagerParts> {
public:
    // Keeps the model and hands it on to the player, grid and level managers.
    void InjectModel(const std::shared_ptr<GameModel>& gameModel);
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }
    // The mediator of the game level, once the first frame has built it.
    std::shared_ptr<framework::core::BaseMediator> gameMediator() const { return _gameMediator; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

protected:
    void onFirstFrame() override;

private:
    std::shared_ptr<GameModel> _gameModel;
    std::shared_ptr<framework::core::BaseMediator> _gameMediator;
};

}  // namespace tz::quarn::game
