#include "game/board/grid_manager.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

using framework::core::exactly;

void GridManager::Receive(const framework::core::BaseEventArgs& e) {
    if (auto* created = exactly<CreateNewPlayerEventArg>(e)) {
        if (Player* p = created->Player.get()) SetPlayerPosition(*p);
    } else if (exactly<UnSelectPlayerEventArgs>(e)) {
        UnSelectGrids();
    }
}

void GridManager::onFirstFrame() {}

void GridManager::SetPlayerPosition(Player& player) { (void)player; }

void GridManager::UnSelectGrids() {}

void GridManager::InstantiateGrid(std::int32_t gridLevel) { (void)gridLevel; }

}  // namespace tz::quarn::game
