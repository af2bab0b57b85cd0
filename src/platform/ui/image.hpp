#pragma once
// A screen-space image, drawn in its object's UiRect.
#include "platform/ui/image_graphic.hpp"

namespace tz::quarn::platform {

class Image : public ImageGraphic {
public:
    explicit Image(Sprite sprite = {}, Color color = {}) : ImageGraphic(std::move(sprite), color) {}

    // A raycast target takes every press on it while active, so a modal panel's background
    // keeps presses from the world and from the controls behind it even where it has no
    // button. Off by default: decorations (a tutorial pointer over a button) let presses
    // through to what is under them.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    bool raycastTarget_ = false;
};

}  // namespace tz::quarn::platform
