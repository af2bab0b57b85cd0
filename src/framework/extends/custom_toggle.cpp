/*
 * Each override lets the base toggle act first and then calls Refresh, which works out sprites and
 * background alpha from isOn() alone.
 */
#include "framework/extends/custom_toggle.hpp"

namespace tz::quarn::framework::extends {

namespace {
platform::Ref<platform::Image> refTo(platform::Image* image) {
    return image ? image->ref<platform::Image>() : platform::Ref<platform::Image>();
}
}  // namespace

void CustomToggle::onEnable() {
    // Taken before the base call, so a refresh made from within it would already find the current
    // images.
    _graphic = refTo(graphic());
    _targetGraphic = refTo(targetGraphic());
    Toggle::onEnable();
    Refresh();
}

void CustomToggle::onPointerClick() {
    Toggle::onPointerClick();
    Refresh();
}

// Every state change of the toggle (set from code too) shows the matching pictures.
void CustomToggle::refreshLook() {
    Toggle::refreshLook();
    Refresh();
}

void CustomToggle::Refresh() {
    float alpha = 1.0f;
    if (isOn()) {
        if (platform::Image* check = _graphic.get()) check->setSprite(OnSprite);
        if (platform::Image* background = _targetGraphic.get()) background->setSprite({});
        alpha = 0.0f;
    } else if (platform::Image* background = _targetGraphic.get()) {
        // The check image is not touched when off; it keeps the sprite it had.
        background->setSprite(OffSprite);
    }
    // Only alpha follows the state, 0 when on and 1 when off.
    Color.a = alpha;
    if (platform::Image* background = _targetGraphic.get()) background->setColor({Color.r, Color.g, Color.b, alpha});
}

}  // namespace tz::quarn::framework::extends
