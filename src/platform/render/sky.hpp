#pragma once
// A sky behind the whole world: a vertical gradient across the screen, `horizon` at the
// camera's horizon line rising to `top` at the top edge, and `horizon` all the way down
// below it (the frame is cleared to it). Drawn first, opaque and with no depth, so
// everything in the world stands in front of it;
// the first active sky of the scene is the one drawn, and a scene without one shows the
// frame's clear colour.
//
// A world on an endless flat ground of one colour gives it as `ground`: below the horizon
// the frame is then cleared to that colour, lit as an upward face is, and the ground needs
// no mesh: its pixels, most of the screen, cost nothing beyond the clear that every frame
// pays anyway. Nothing is hidden by it, so what stands on it must not reach below it.
#include "platform/core/component.hpp"
#include "platform/core/draw_list.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class Sky : public Component {
public:
    Sky() = default;
    Sky(Color topColor, Color horizonColor, Color groundColor = Color{0.0f, 0.0f, 0.0f, 0.0f})
        : top(topColor), horizon(horizonColor), ground(groundColor) {}

    Color top{0.36f, 0.62f, 0.92f, 1.0f};
    Color horizon{0.78f, 0.9f, 0.98f, 1.0f};
    Color ground{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no ground, the horizon's colour below it

protected:
    void onEnable() final { DrawList::join(Drawable::Sky, *this); }
    void onDisable() final { DrawList::leave(Drawable::Sky, *this); }
};

}  // namespace tz::quarn::platform
