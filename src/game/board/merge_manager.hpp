#pragma once
// Merges two units of the same level into one of the next. Here: its routing; merging
// fills in the operation.
#include "framework/core/base_manager.hpp"
#include "game/squad/player.hpp"

namespace tz::quarn::game {

class MergeManager : public framework::core::BaseManager {
public:
    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;
    void MergePlayers(Player& selectedPlayer, Player& onGridPlayer);
};

}  // namespace tz::quarn::game
