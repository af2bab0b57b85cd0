#pragma once
// Base of the screen-space controls that react to a tap (buttons, toggles). The control's
// object needs a UiRect: that rectangle is where it takes presses. A control reacts only
// while its object is active, the component enabled and the control interactable, as on a
// phone; a non-interactable control still takes the press, so nothing behind it reacts.
#include "platform/core/component.hpp"

namespace tz::quarn::platform {

class UiControl : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Active, enabled and interactable.
    bool reacts() const { return interactable_ && isActiveAndEnabled(); }

    // What a finger tap on the control does, without the hit test; nothing when the
    // control does not react. True when it reacted.
    bool click();

protected:
    UiControl() = default;
    // A press and its release both landed on the control while it reacted.
    virtual void onPointerClick() = 0;

private:
    bool interactable_ = true;
};

}  // namespace tz::quarn::platform
