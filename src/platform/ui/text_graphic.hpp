#pragma once
// What a text draws: UTF-8 text (CJK included) in a size, colour and alignment. Shared by
// the screen-space Label and the WorldLabel that follows a 3D point.
#include <cstddef>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

enum class TextAlign {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

class TextGraphic : public Component {
public:
    // Stored byte for byte as given, malformed UTF-8 included; drawing shows each bad
    // sequence as one replacement character.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Characters as drawn: code points, a malformed sequence counting as one.
    std::size_t codePointCount() const;

    // Line height in the units of the text's space: reference pixels on a canvas, world
    // units in the world. A size that is not positive is refused with a warning.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign align) { alignment_ = align; }

protected:
    TextGraphic(std::string text, float fontSize) : text_(std::move(text)), fontSize_(fontSize) {}

private:
    std::string text_;
    float fontSize_;
    Color color_;
    TextAlign alignment_ = TextAlign::Center;
};

}  // namespace tz::quarn::platform
