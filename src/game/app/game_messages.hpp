#pragma once
// Every message of the game. Fields are set by the constructor, in the order given, and
// only read afterwards; receivers get the message read-only. Units and slots travel as
// handles, so a message never keeps a destroyed unit alive or dangling. Senders and
// receivers know the unit (game/squad/player.hpp); the slot travels as its base, which
// the squad below the board knows too.
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/base_event_args.hpp"
#include "game/app/abs_grid.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

using framework::core::BaseEventArgs;

class Player;

// The buy button of the board-phase screen was pressed.
class CreateNewPlayerButtonEventArg final : public BaseEventArgs {};

// A bought unit was created and needs a slot.
class CreateNewPlayerEventArg final : public BaseEventArgs {
public:
    explicit CreateNewPlayerEventArg(platform::Ref<game::Player> player) : Player(std::move(player)) {}
    platform::Ref<game::Player> Player;
};

// Create a unit of this level standing on this slot.
class CreateNewPlayerOnStartEventArg final : public BaseEventArgs {
public:
    CreateNewPlayerOnStartEventArg(platform::Vec3 position, std::int32_t playerLevel, platform::Ref<game::AbsGrid> grid)
        : Position(position), PlayerLevel(playerLevel), Grid(std::move(grid)) {}
    platform::Vec3 Position;
    std::int32_t PlayerLevel;
    platform::Ref<game::AbsGrid> Grid;
};

// Remove this unit from the squad and destroy it.
class DestroyPlayerEventArgs final : public BaseEventArgs {
public:
    explicit DestroyPlayerEventArgs(platform::Ref<game::Player> player) : Player(std::move(player)) {}
    platform::Ref<game::Player> Player;
};

// Merge the dragged unit into the one it was dropped on.
class PrepareMergePlayersEventArgs final : public BaseEventArgs {
public:
    PrepareMergePlayersEventArgs(platform::Ref<game::Player> selectedPlayer, platform::Ref<game::Player> onGridPlayer)
        : SelectedPlayer(std::move(selectedPlayer)), OnGridPlayer(std::move(onGridPlayer)) {}
    platform::Ref<game::Player> SelectedPlayer;
    platform::Ref<game::Player> OnGridPlayer;
};

// The start button was pressed: the run begins.
class StartGameEventArgs final : public BaseEventArgs {};

// Choose a pass receiver among these units for this lane.
class PrepareFindPlayerForPassEventArgs final : public BaseEventArgs {
public:
    PrepareFindPlayerForPassEventArgs(std::vector<platform::Ref<game::Player>> players, std::int32_t playerColumn)
        : Players(std::move(players)), PlayerColumn(playerColumn) {}
    std::vector<platform::Ref<game::Player>> Players;
    std::int32_t PlayerColumn;
};

// Add this signed amount to the wallet (negative for a purchase).
class UpdateMoneyEventArgs final : public BaseEventArgs {
public:
    explicit UpdateMoneyEventArgs(std::int32_t moneyCount) : MoneyCount(moneyCount) {}
    std::int32_t MoneyCount;
};

// The next-level button of the success panel was pressed.
class NextLevelEventArgs final : public BaseEventArgs {};

// The level is won.
class OpenSuccessPanelEventArgs final : public BaseEventArgs {};

// The level is lost.
class OpenFailPanelEventArgs final : public BaseEventArgs {};

// The restart button of the fail panel was pressed.
class RestartGameEventArgs final : public BaseEventArgs {};

// A finger picked up this unit.
class SelectPlayerEventArgs final : public BaseEventArgs {
public:
    explicit SelectPlayerEventArgs(platform::Ref<game::Player> player) : Player(std::move(player)) {}
    platform::Ref<game::Player> Player;
};

// The finger was lifted.
class UnSelectPlayerEventArgs final : public BaseEventArgs {};

// Forwarded down by the game manager; nobody reacts to it.
class PrepareMergeEventArgs final : public BaseEventArgs {};

// Show the merge hint between two screen points (pixels from the lower left, z the
// distance from the camera).
class TutorialMergeEventArgs final : public BaseEventArgs {
public:
    TutorialMergeEventArgs(platform::Vec3 player1Position, platform::Vec3 player2Position)
        : Player1Position(player1Position), Player2Position(player2Position) {}
    platform::Vec3 Player1Position;
    platform::Vec3 Player2Position;
};

}  // namespace tz::quarn::game
