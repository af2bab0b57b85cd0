#include "game/board/input_manager.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void InputManager::Receive(const framework::core::BaseEventArgs& e) {
    if (framework::core::exactly<StartGameEventArgs>(e)) DisableSelection();
}

void InputManager::DisableSelection() {}

}  // namespace tz::quarn::game
