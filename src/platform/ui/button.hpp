#pragma once
// A tappable screen-space button. Shown and hidden with its object.
#include "platform/core/listeners.hpp"
#include "platform/ui/ui_control.hpp"

namespace tz::quarn::platform {

class Button : public UiControl {
public:
    // Raised on every click, in the order listeners were added.
    Listeners<>& onClick() { return onClick_; }

protected:
    void onPointerClick() override { onClick_.invoke(); }

private:
    Listeners<> onClick_;
};

}  // namespace tz::quarn::platform
