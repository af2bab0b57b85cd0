/*
 * Computes the disabled look of a colour, tells which objects call for it, and lets a tap through
 * only while the control reacts.
 */
#include "platform/ui/ui_control.hpp"

#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {

Color disabledLook(const Color& color) {
    // Rec. 709 weights on the stored channels: the grey the colour reads as.
    const float grey = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    // Pure red has grey 0.2126, so its red becomes about 0.233, its green and blue about 0.153.
    auto channel = [grey](float c) { return (grey + (c - grey) * DisabledLook::kSaturation) * DisabledLook::kBrightness; };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

bool disablesLook(const GameObject& object) {
    const UiControl* control = object.getComponent<UiControl>();
    return control && control->enabled() && !control->interactable();
}

bool UiControl::click() {
    if (!reacts()) return false;
    onPointerClick();
    return true;
}

}  // namespace tz::quarn::platform
