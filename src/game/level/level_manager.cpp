#include "game/level/level_manager.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void LevelManager::Receive(const framework::core::BaseEventArgs& e) {
    if (framework::core::exactly<OpenSuccessPanelEventArgs>(e)) ResetCollectMoney();
}

void LevelManager::ResetCollectMoney() {}

void LevelManager::PlaceLevel() {}

}  // namespace tz::quarn::game
