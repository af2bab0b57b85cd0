#pragma once
// Haptics through the browser's vibration call, where the browser has one (not on every
// phone: without it a light impact is simply not felt).
#include "platform/haptics/haptics.hpp"

namespace tz::quarn::platform {

class VibrationHaptics : public Haptics {
protected:
    void vibrate(HapticPreset preset) override;
};

}  // namespace tz::quarn::platform
