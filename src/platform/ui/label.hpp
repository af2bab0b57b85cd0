#pragma once
// A screen-space text, laid out in its object's UiRect.
#include "platform/ui/text_graphic.hpp"

namespace tz::quarn::platform {

class Label : public TextGraphic {
public:
    static constexpr float kDefaultFontSize = 36.0f;
    explicit Label(std::string text = {}, float fontSize = kDefaultFontSize)
        : TextGraphic(std::move(text), fontSize) {}
};

}  // namespace tz::quarn::platform
