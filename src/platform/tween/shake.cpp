/*
 * Adds a fading wobble to the object's position in the late hook and subtracts it again in
 * takeOff(); applied_ remembers how much is on the object in between.
 */
#include "platform/tween/shake.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::platform {

void Shake::start(float amplitude, float duration) {
    if (shaking_) {
        // Compares with what is left of the running shake: halfway through an amplitude of 1, a
        // new 0.4 is ignored and 0.6 takes over.
        const float left = static_cast<float>(1.0 - (engine().time().time - startTime_) / duration_);
        if (amplitude_ * left > amplitude) return;
    }
    amplitude_ = amplitude;
    duration_ = std::max(duration, 1e-3f);
    startTime_ = engine().time().time;
    shaking_ = true;
}

void Shake::takeOff() {
    if (applied_ == Vec3(0.0f)) return;
    // Subtracting, rather than restoring a saved position, keeps any movement made since the
    // offset went on.
    transform().setPosition(transform().position() - applied_);
    applied_ = Vec3(0.0f);
}

void Shake::onFrame() { takeOff(); }

void Shake::onLateFrame() {
    takeOff();
    if (!shaking_ || engine().time().timeScale <= 0.0f) return;
    const float t = static_cast<float>((engine().time().time - startTime_) / duration_);
    if (t >= 1.0f) {
        shaking_ = false;
        return;
    }
    // Two unrelated wobbles, so the shake does not trace a line; it dies away linearly.
    const float s = static_cast<float>(engine().time().time);
    const float fade = amplitude_ * (1.0f - t);
    applied_ = Vec3(std::sin(s * 71.0f) * fade, std::sin(s * 53.0f + 1.3f) * fade * 0.6f, 0.0f);
    transform().setPosition(transform().position() + applied_);
}

}  // namespace tz::quarn::platform
