#pragma once
// Vibration feedback. The on/off switch lives here, in one place, so every backend honours
// it the same way: while off, play() does nothing at all.
#include <cstddef>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

enum class HapticPreset { LightImpact };
inline constexpr std::size_t kHapticPresetCount = 1;  // keep in step with the presets

class Haptics : public EngineService {
public:
    void play(HapticPreset preset) {
        if (enabled_) vibrate(preset);
    }
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

protected:
    // Only called while enabled.
    virtual void vibrate(HapticPreset preset) = 0;

private:
    bool enabled_ = true;
};

}  // namespace tz::quarn::platform
