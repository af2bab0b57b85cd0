#pragma once
// Places the level's template and keeps its money pickups. Here: its routing; the level
// content fills in the operations.
#include <memory>

#include "framework/core/base_manager.hpp"
#include "game/app/game_model.hpp"

namespace tz::quarn::game {

class LevelManager : public framework::core::BaseManager {
public:
    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // The level is won: every pickup of the placed level is present again next time.
    void ResetCollectMoney();
    // Copies the template of the current level number into the scene.
    void PlaceLevel();

protected:
    void onFirstFrame() override { PlaceLevel(); }

private:
    std::shared_ptr<GameModel> _gameModel;
};

}  // namespace tz::quarn::game
