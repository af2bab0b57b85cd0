#pragma once
// Lays out the board and keeps the saved squad slot by slot. Here: its routing; the board
// fills in the operations.
#include <cstdint>
#include <memory>

#include "framework/core/base_manager.hpp"
#include "game/app/game_model.hpp"
#include "game/squad/player.hpp"

namespace tz::quarn::game {

class GridManager : public framework::core::BaseManager {
public:
    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // Puts a bought unit on the first free slot and charges it, or has it destroyed.
    void SetPlayerPosition(Player& player);
    // Every slot back to its unselected colour.
    void UnSelectGrids();
    // Lays out `gridLevel` rows of five slots and restores their units.
    void InstantiateGrid(std::int32_t gridLevel);

protected:
    // Schedules the board's layout shortly after the first frame.
    void onFirstFrame() override;

private:
    std::shared_ptr<GameModel> _gameModel;
};

}  // namespace tz::quarn::game
