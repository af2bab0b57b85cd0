/*
 * Counts a text's code points and keeps unusable font sizes out.
 */
#include "platform/ui/text_graphic.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/utf8.hpp"

namespace tz::quarn::platform {

std::size_t TextGraphic::codePointCount() const { return utf8CodePointCount(text_); }

void TextGraphic::setFontSize(float size) {
    // Negated so that NaN, for which size > 0 is false, is refused too; infinity needs isfinite.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        engine().log().warning("font size " + std::to_string(size) + " refused on [" +
                               gameObject().name() + "]");
        return;
    }
    fontSize_ = size;
}

}  // namespace tz::quarn::platform
