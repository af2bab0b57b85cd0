#pragma once
// One entry of what a canvas's last full layout placed, kept so that a frame in which no
// layout input changed needs no walk over the canvas's tree (see Canvas::layout).
#include <memory>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class Component;
class UiRect;

struct PlacedElement {
    // The element's rectangle, or a canvas inside the tree whose subtree was left to it:
    // asking either to be destroyed changes what the tree lays out.
    const Component* part = nullptr;
    std::weak_ptr<const void> life;
    // The element, and the rectangle of its parent's space it was placed in; no element
    // for a nested canvas.
    const UiRect* rect = nullptr;
    Vec2 spaceMin{0.0f};
    Vec2 spaceSize{0.0f};
    // Elements were placed in its rectangle (always so for a nested canvas). Only then does
    // a request to destroy it change the layout of anything else.
    bool lendsSpace = false;
};

}  // namespace tz::quarn::platform
