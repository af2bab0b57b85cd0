#include "platform/app/web/vibration_haptics.hpp"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, ms_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

namespace tz::quarn::platform {

namespace {
// A light impact is a tick, not a buzz.
constexpr int kLightImpactMs = 12;
}  // namespace

void VibrationHaptics::vibrate(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact:
            ms_vibrate(kLightImpactMs);
            break;
    }
}

}  // namespace tz::quarn::platform
