/*
 * Keeps a slot's unit, level and full flag changing together. ResetGrid leaves the unit's own link
 * to the slot alone, so callers re-link it.
 */
#include "game/board/grid.hpp"

#include "game/squad/player.hpp"

namespace tz::quarn::game {

void Grid::Setup(std::int32_t setId, std::int32_t columnId) {
    _id = setId;
    _column = columnId;
}

void Grid::Setup(game::Player& player, std::int32_t playerLevel, bool isFull) {
    _player = player.ref<game::Player>();
    SetPlayerLevel(playerLevel);
    _isFull = isFull;
    player.SetGrid(ref<Grid>());
}

void Grid::ResetGrid() {
    _player.reset();
    SetPlayerLevel(0);
    _isFull = false;
}

}  // namespace tz::quarn::game
