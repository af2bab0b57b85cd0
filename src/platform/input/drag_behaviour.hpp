#pragma once
// Keeps a selected object under the finger that holds it: each move of that finger puts
// the object where the main camera's ray through the finger meets the horizontal plane
// y = dragHeight. Set dragHeight above the board so that a downward ray from the held
// object meets the slot beneath it.
#include "platform/core/component.hpp"
#include "platform/input/finger.hpp"

namespace tz::quarn::platform {

class DragBehaviour : public Component {
public:
    float dragHeight = 1.0f;

    // Called by the input system; false (and the object stays) when there is no main
    // camera or its ray through the finger never meets the plane.
    bool dragTo(const Finger& finger);
};

}  // namespace tz::quarn::platform
