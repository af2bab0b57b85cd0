#pragma once
// Headless haptics: remembers what was felt (played while enabled).
#include <cstddef>
#include <array>

#include "platform/core/recent_items.hpp"
#include "platform/haptics/haptics.hpp"

namespace tz::quarn::platform {

class RecordingHaptics : public Haptics {
public:
    // The newest presets felt (up to kKept), oldest first; a long session keeps only these.
    static constexpr std::size_t kKept = 512;
    const RecentItems<HapticPreset>& played() const { return played_; }
    // How often a preset was felt over the whole session.
    std::size_t count(HapticPreset preset) const;
    void clear() {
        played_.clear();
        counts_.fill(0);
    }

protected:
    void vibrate(HapticPreset preset) override;

private:
    RecentItems<HapticPreset> played_{kKept};
    std::array<std::size_t, kHapticPresetCount> counts_{};
};

}  // namespace tz::quarn::platform
