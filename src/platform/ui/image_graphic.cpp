/*
 * Vets each new fill amount, so the stored one stays a number within 0..1.
 */
#include "platform/ui/image_graphic.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {

void ImageGraphic::setFillAmount(float amount) {
    // Comparisons with NaN are false, so the clamp below would not catch it.
    if (std::isnan(amount)) {
        engine().log().warning("fill amount NaN refused on [" + gameObject().name() + "]");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace tz::quarn::platform
