#pragma once
// Base of the screen-space controls that react to a tap (buttons, toggles). The control's
// object needs a UiRect: that rectangle, grown to a fingertip where it is smaller, is where
// it takes presses. A control reacts only while its object is active, the component
// enabled and the control interactable, as on a phone; a non-interactable control still
// takes the press, so nothing behind it reacts.
//
// A control that is not interactable looks it: every image and label of the control (on
// its object and below) is drawn through disabledLook(), desaturated and dimmed, and is
// drawn as authored again the moment the control is interactable. The look is worked out
// when drawing, from the flag alone, so no control and no graphic keeps colours for it.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class GameObject;

// How much colour and light a control's graphics keep while it cannot be used.
struct DisabledLook {
    static constexpr float kSaturation = 0.1f;
    static constexpr float kBrightness = 0.8f;
};

// `color` as a control that cannot be used shows it: towards its own grey (the luminance
// of its channels) by all but kSaturation, then times kBrightness; alpha is kept.
Color disabledLook(const Color& color);

// Whether `object` carries a control that is enabled but not interactable: its graphics,
// and those of everything below it, take the disabled look.
bool disablesLook(const GameObject& object);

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
