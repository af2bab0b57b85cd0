/*
 * Turns each message into a call on the squad: a purchase, a unit given up, a saved slot, the
 * start of the run or a picked-up unit. The branches test for an exact event type, so at most one
 * runs per message and an unknown type has no effect.
 */
#include "game/squad/player_manager.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

using framework::core::exactly;

void PlayerManager::Receive(const framework::core::BaseEventArgs& e) {
    if (exactly<CreateNewPlayerButtonEventArg>(e)) {
        InstantiatePlayer();
        TutorialStep();
    } else if (auto* destroy = exactly<DestroyPlayerEventArgs>(e)) {
        // True marks a unit given up by the board; an empty reference drops the message.
        if (Player* p = destroy->Player.get()) RemovePlayer(*p, true);
    } else if (auto* create = exactly<CreateNewPlayerOnStartEventArg>(e)) {
        if (Grid* g = create->Grid.get()) InstantiatePlayer(create->Position, create->PlayerLevel, *g);
    } else if (exactly<StartGameEventArgs>(e)) {
        StartRun();
    } else if (auto* select = exactly<SelectPlayerEventArgs>(e)) {
        if (Player* p = select->Player.get()) HighlightMergeCandidates(*p);
    }
}

void PlayerManager::InstantiatePlayer() {}

void PlayerManager::InstantiatePlayer(const platform::Vec3& pos, std::int32_t level, Grid& grid) {
    (void)pos, (void)level, (void)grid;
}

void PlayerManager::RemovePlayer(Player& player, bool isMerge) { (void)player, (void)isMerge; }

void PlayerManager::TutorialStep() {}

void PlayerManager::StartRun() {}

void PlayerManager::HighlightMergeCandidates(Player& selected) { (void)selected; }

}  // namespace tz::quarn::game
