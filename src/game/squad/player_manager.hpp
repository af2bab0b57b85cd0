#pragma once
// Owns the squad: creates units for purchases and for saved slots, removes them, runs the
// squad and ends the run. Here: its routing; the squad fills in the operations.
#include <cstdint>
#include <memory>

#include "framework/core/base_manager.hpp"
#include "game/app/game_model.hpp"
#include "game/board/grid.hpp"
#include "game/squad/player.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::game {

class PlayerManager : public framework::core::BaseManager {
public:
    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // A bought level-1 unit.
    void InstantiatePlayer();
    // A unit of `level` standing on `grid`.
    void InstantiatePlayer(const platform::Vec3& pos, std::int32_t level, Grid& grid);
    // isMerge: the board gives the unit up (true) or it has fallen (false).
    void RemovePlayer(Player& player, bool isMerge);
    // After a purchase: while the tutorial stage is 1, asks for the merge hint.
    void TutorialStep();
    // The start button: the squad sets off in three waves.
    void StartRun();
    // A unit was picked up: the slots of its equals light up.
    void HighlightMergeCandidates(Player& selected);

private:
    std::shared_ptr<GameModel> _gameModel;
};

}  // namespace tz::quarn::game
