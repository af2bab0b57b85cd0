#pragma once
// A toggle that swaps pictures instead of hiding its check mark: on, the check image shows
// the "on" sprite over a fully transparent background; off, the background shows the
// "off" sprite at full opacity.
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"

namespace tz::quarn::framework::extends {

class CustomToggle : public platform::Toggle {
public:
    explicit CustomToggle(bool isOn = true) : Toggle(isOn) {}

    // Tint of the background; its alpha is rewritten on every refresh.
    platform::Color Color;
    platform::Sprite OnSprite;
    platform::Sprite OffSprite;

protected:
    // Picks up the check and background images as they are now, then refreshes.
    void onEnable() override;
    void onPointerClick() override;
    void refreshLook() override;

private:
    void Refresh();

    platform::Ref<platform::Image> _graphic;
    platform::Ref<platform::Image> _targetGraphic;
};

}  // namespace tz::quarn::framework::extends
