/*
 * Moves a ball's look between a carried world point and the ball's own origin; OpenTrail's zero
 * offset undoes whatever HoldLookAt last set.
 */
#include "game/squad/ball.hpp"

#include "platform/core/transform.hpp"

namespace tz::quarn::game {

void Ball::OpenTrail() {
    if (platform::GameObject* trail = _trail.get()) trail->setActive(true);
    if (platform::GameObject* look = _look.get()) look->transform().setLocalPosition(platform::Vec3(0.0f));
}

void Ball::HoldLookAt(const platform::Vec3& world) {
    if (platform::GameObject* look = _look.get()) look->transform().setPosition(world);
}

}  // namespace tz::quarn::game
