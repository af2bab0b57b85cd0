/*
 * Answers one message type and passes over the rest: the request's squad list and column are
 * unpacked and handed to FindPlayerForPass, which changes neither.
 */
#include "game/squad/pass_manager.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void PassManager::Receive(const framework::core::BaseEventArgs& e) {
    if (auto* find = framework::core::exactly<PrepareFindPlayerForPassEventArgs>(e)) {
        FindPlayerForPass(find->Players, find->PlayerColumn);
    }
}

void PassManager::FindPlayerForPass(const std::vector<platform::Ref<Player>>& players, std::int32_t playerColumn) {
    (void)players, (void)playerColumn;
}

}  // namespace tz::quarn::game
