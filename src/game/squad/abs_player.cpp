#include "game/squad/abs_player.hpp"

namespace tz::quarn::game {

void AbsPlayer::SetHealth(std::int32_t health) {
    _health = health;
    if (_health <= 0) Death();
}

}  // namespace tz::quarn::game
