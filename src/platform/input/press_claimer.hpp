#pragma once
// Seam between the finger input and the screen-space UI: a press over a UI control goes to
// the control, not to the world. The UI canvas implements this and registers with the
// scene's input system; the input system asks it first on every finger-down.
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class PressClaimer {
public:
    virtual ~PressClaimer() = default;
    // True when a control under `screen` (pixels, origin lower left) takes this press;
    // the claimer then gets the moves and the release of the same finger.
    virtual bool claimPress(int finger, Vec2 screen) = 0;
    virtual void movePress(int finger, Vec2 screen) = 0;
    virtual void releasePress(int finger, Vec2 screen) = 0;
};

}  // namespace tz::quarn::platform
