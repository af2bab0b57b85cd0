#pragma once
// Headless haptics: remembers what was felt (played while enabled).
#include <cstddef>
#include <vector>

#include "platform/haptics/haptics.hpp"

namespace tz::quarn::platform {

class RecordingHaptics : public Haptics {
public:
    const std::vector<HapticPreset>& played() const { return played_; }
    std::size_t count(HapticPreset preset) const;
    void clear() { played_.clear(); }

protected:
    void vibrate(HapticPreset preset) override { played_.push_back(preset); }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace tz::quarn::platform
