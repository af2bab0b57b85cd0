#pragma once
// A text that stands at its object's world position (a unit's level, a hazard's badge).
// The renderer turns it to face the camera; moving the object moves the text.
#include "platform/ui/text_graphic.hpp"

namespace tz::quarn::platform {

class WorldLabel : public TextGraphic {
public:
    static constexpr float kDefaultFontSize = 0.5f;  // world units per line
    explicit WorldLabel(std::string text = {}, float fontSize = kDefaultFontSize)
        : TextGraphic(std::move(text), fontSize) {}

    Vec3 worldPosition() const;

protected:
    void onEnable() final;
    void onDisable() final;
};

}  // namespace tz::quarn::platform
