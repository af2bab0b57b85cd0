#pragma once
// How the bot plays the board, as a sensible player does: merge equal pairs, buy while money
// and room allow, then put the strongest units on the front slots so they run first.
// One action at a time, decided from the latest state, so that whatever the game did with
// the previous action is taken into account.
#include <string>
#include <vector>

#include "bot/game_view.hpp"
#include "game/app/balance.hpp"
#include "game/app/board_shape.hpp"

namespace tz::quarn::tools::bot {

struct BoardAction {
    enum class Kind { Buy, Drag, Start };
    Kind kind = Kind::Start;
    int from = -1;  // Drag: slot of the unit picked up
    int to = -1;    // Drag: slot it is dropped on

    // The driver command that carries the action out.
    std::string line() const;
    bool operator==(const BoardAction& o) const { return kind == o.kind && from == o.from && to == o.to; }
};

// Units of this level do not merge.
constexpr int kTopUnitLevel = game::kMaxUnitLevel;

// The next action for the board in `view`, skipping the actions in `refused` (ones that
// changed nothing when tried), with units at `unitPrice`. Start when nothing useful is left.
BoardAction nextBoardAction(const GameView& view, const std::vector<BoardAction>& refused,
                            int unitPrice = game::EconomyBalance{}.unitPrice);

}  // namespace tz::quarn::tools::bot
