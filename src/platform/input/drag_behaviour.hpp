#pragma once
// Holds a selected object over what the finger that holds it shows. Each move of that
// finger casts the main camera's ray through it: the first collider of `pointMask` the ray
// meets (the held object's own colliders aside) is what the finger is on, and the object
// is put at height `dragHeight` straight above the point where the ray met it. A collider
// of another selectable object stands for that object as a whole: the held object hangs
// over the other's own position, however high on it the finger is. Where the ray meets
// none of them, the object hangs over the point where it meets the ground plane
// y = groundHeight.
//
// So what lies straight below the held object is what the player sees under the finger,
// and a downward ray from it finds that; set dragHeight above everything standing there.
#include <cstdint>
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/input/finger.hpp"

namespace tz::quarn::platform {

struct Ray;

class DragBehaviour : public Component {
public:
    float dragHeight = 1.0f;
    float groundHeight = 0.0f;
    // Layers of what a finger can show; none: the ground plane alone.
    std::uint32_t pointMask = 0;

    // Called by the input system; false (and the object stays) when there is no main
    // camera or its ray through the finger meets nothing and never meets the ground.
    bool dragTo(const Finger& finger);

private:
    // Where the ray shows the finger to be on, or nothing.
    std::optional<Vec3> pointShown(const Ray& ray, float reach) const;
};

}  // namespace tz::quarn::platform
