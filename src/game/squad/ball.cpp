/*
 * Switches on the ball's trail object while its reference still resolves.
 */
#include "game/squad/ball.hpp"

namespace tz::quarn::game {

void Ball::OpenTrail() {
    if (platform::GameObject* trail = _trail.get()) trail->setActive(true);
}

}  // namespace tz::quarn::game
