#pragma once
// Headless haptics: remembers what was felt (played while enabled).
#include <cstddef>
#include <deque>
#include <map>

#include "platform/haptics/haptics.hpp"

namespace tz::quarn::platform {

class RecordingHaptics : public Haptics {
public:
    // The newest presets felt (up to kKept), oldest first; a long session keeps only these.
    static constexpr std::size_t kKept = 512;
    const std::deque<HapticPreset>& played() const { return played_; }
    // How often a preset was felt over the whole session.
    std::size_t count(HapticPreset preset) const;
    void clear() {
        played_.clear();
        counts_.clear();
    }

protected:
    void vibrate(HapticPreset preset) override;

private:
    std::deque<HapticPreset> played_;
    std::map<HapticPreset, std::size_t> counts_;
};

}  // namespace tz::quarn::platform
