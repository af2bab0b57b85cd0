/*
 * Sets the coin's turn from game time itself instead of adding to it each frame, so coins with
 * equal phase stay in step.
 */
#include "game/level/coin_spin.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::game {

void CoinSpin::onFrame() {
    using platform::Vec3;
    const auto t = static_cast<float>(engine().time().time);
    // Applied first, with the spin on top.
    const platform::Quat upright = glm::angleAxis(glm::radians(90.0f), Vec3(1.0f, 0.0f, 0.0f));
    transform().setLocalRotation(glm::angleAxis(phase + t * kTurnsPerSecond * 6.2831853f, Vec3(0.0f, 1.0f, 0.0f)) *
                                 upright);
}

}  // namespace tz::quarn::game
