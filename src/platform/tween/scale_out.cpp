/*
 * Scales an object from its size at creation up to 1.2 times, then down towards nothing, and has
 * the scene destroy it when the time is up.
 */
#include "platform/tween/scale_out.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::platform {

void ScaleOut::onCreate() {
    base_ = transform().localScale();
    startTime_ = engine().time().time;
}

void ScaleOut::onFrame() {
    const float t = static_cast<float>((engine().time().time - startTime_) / std::max(seconds_, 1e-3f));
    if (t >= 1.0f) {
        if (!gameObject().destroyRequested()) scene().destroy(gameObject());
        return;
    }
    // Up to 1.2 in the first fifth, then down to nothing.
    const float size = t < 0.2f ? 1.0f + t : 1.2f * (1.0f - (t - 0.2f) / 0.8f);
    // At t = 0.6 the size is 1.2 * (1 - 0.5) = 0.6; the floor keeps the factor above zero.
    transform().setLocalScale(base_ * std::max(size, 1e-3f));
}

}  // namespace tz::quarn::platform
