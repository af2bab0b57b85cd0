#pragma once
// One board slot: set up by the layout, filled and emptied by the board's moves.
#include <cstdint>

#include "game/app/abs_grid.hpp"

namespace tz::quarn::game {

class Grid : public AbsGrid {
public:
    void Setup(std::int32_t setId, std::int32_t columnId);
    // `player` stands here now: its level is saved and the unit links back to this slot.
    void Setup(game::Player& player, std::int32_t playerLevel, bool isFull);
    void ResetGrid() override;
};

}  // namespace tz::quarn::game
