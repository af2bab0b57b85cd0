#pragma once
// What an image draws: a sprite tinted by a colour, cut by a fill amount from one side.
// Shared by the screen-space Image and the WorldImage that follows a 3D point.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

// A picture by its name in the content; the empty name draws no sprite (a plain tint).
struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// The side the fill grows from: Left fills left to right, Bottom fills upward, etc.
enum class FillOrigin { Left, Right, Bottom, Top };

class ImageGraphic : public Component {
public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Colours are stored as given; drawing clamps each channel to 0..1.
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    // 0 draws nothing, 1 the whole sprite. Values outside are clamped; a NaN is refused
    // with a warning and the old amount stays.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }

protected:
    explicit ImageGraphic(Sprite sprite = {}, Color color = {})
        : sprite_(std::move(sprite)), color_(color) {}

private:
    Sprite sprite_;
    Color color_;
    float fillAmount_ = 1.0f;
    FillOrigin fillOrigin_ = FillOrigin::Left;
};

}  // namespace tz::quarn::platform
