/*
 * Jolts the collider-free children of an object: knock() records them with their rest positions,
 * then onFrame() moves them through place() on game time until the swing has died away.
 */
#include "platform/tween/punch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

void Punch::knock(const Vec3& offset, float duration) {
    // Filled by the first knock that finds a child to move; children added after that stay still.
    if (parts_.empty()) {
        GameObject& self = gameObject();
        for (std::size_t i = 0; i < self.childCount(); ++i) {
            GameObject& child = self.child(i);
            if (child.getComponent<Collider>()) continue;
            parts_.push_back({child.transform().ref(), child.transform().localPosition()});
        }
    }
    offset_ = offset;
    duration_ = std::max(duration, 1e-3f);
    startTime_ = engine().time().time;
    knocking_ = true;
    place(0.0f);
}

void Punch::onFrame() {
    if (!knocking_) return;
    const float t = static_cast<float>((engine().time().time - startTime_) / duration_);
    if (t >= 1.0f) {
        knocking_ = false;
        place(1.0f);
        return;
    }
    place(t);
}

// A t of 0 gives the full offset, 1/3 passes through rest, 2/3 swings to about -0.33 of the
// offset, and 1 is rest.
void Punch::place(float t) {
    // Out at once, back with a small overshoot: a damped half swing.
    const float swing = t >= 1.0f ? 0.0f : std::cos(t * 3.14159265f * 1.5f) * (1.0f - t);
    for (const Part& p : parts_) {
        if (Transform* tr = p.transform.get()) tr->setLocalPosition(p.rest + offset_ * swing);
    }
}

}  // namespace tz::quarn::platform
