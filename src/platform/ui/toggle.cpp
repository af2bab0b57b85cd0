/*
 * Sets the state and refreshes the look first, so listeners, told only of a real change, find both
 * already updated.
 */
#include "platform/ui/toggle.hpp"

namespace tz::quarn::platform {

void Toggle::setIsOn(bool on) {
    const bool changed = on != isOn_;
    isOn_ = on;
    refreshLook();
    if (changed) onValueChanged_.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshLook();
}

void Toggle::refreshLook() {
    if (Image* check = graphic()) check->setEnabled(isOn_);
}

}  // namespace tz::quarn::platform
