#pragma once
// One finger on the screen as the input layer hands it to components.
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

struct Finger {
    int index = 0;         // the host's id of the finger
    Vec2 screen{0.0f};     // where it is now, pixels from the lower left
    Vec2 startScreen{0.0f};  // where it went down
};

}  // namespace tz::quarn::platform
