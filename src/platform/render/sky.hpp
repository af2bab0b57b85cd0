#pragma once
// A sky behind the whole world: a vertical gradient across the screen, `horizon` at the
// camera's horizon line rising to `top` at the top edge, and `horizon` all the way down
// below it (the frame is cleared to it). Drawn first, opaque and with no depth, so
// everything in the world stands in front of it;
// the first active sky of the scene is the one drawn, and a scene without one shows the
// frame's clear colour.
#include "platform/core/component.hpp"
#include "platform/core/draw_list.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class Sky : public Component {
public:
    Sky() = default;
    Sky(Color topColor, Color horizonColor) : top(topColor), horizon(horizonColor) {}

    Color top{0.36f, 0.62f, 0.92f, 1.0f};
    Color horizon{0.78f, 0.9f, 0.98f, 1.0f};

protected:
    void onEnable() final { DrawList::join(Drawable::Sky, *this); }
    void onDisable() final { DrawList::leave(Drawable::Sky, *this); }
};

}  // namespace tz::quarn::platform
