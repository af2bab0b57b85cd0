#include "platform/ui/ui_control.hpp"

namespace tz::quarn::platform {

bool UiControl::click() {
    if (!reacts()) return false;
    onPointerClick();
    return true;
}

}  // namespace tz::quarn::platform
