#include "game/board/merge_manager.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void MergeManager::Receive(const framework::core::BaseEventArgs& e) {
    if (auto* merge = framework::core::exactly<PrepareMergePlayersEventArgs>(e)) {
        Player* selected = merge->SelectedPlayer.get();
        Player* onGrid = merge->OnGridPlayer.get();
        if (selected && onGrid) MergePlayers(*selected, *onGrid);
    }
}

void MergeManager::MergePlayers(Player& selectedPlayer, Player& onGridPlayer) {
    (void)selectedPlayer, (void)onGridPlayer;
}

}  // namespace tz::quarn::game
