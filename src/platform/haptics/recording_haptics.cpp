#include "platform/haptics/recording_haptics.hpp"

namespace tz::quarn::platform {

void RecordingHaptics::vibrate(HapticPreset preset) {
    ++counts_[preset];
    if (played_.size() == kKept) played_.pop_front();
    played_.push_back(preset);
}

std::size_t RecordingHaptics::count(HapticPreset preset) const {
    auto it = counts_.find(preset);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace tz::quarn::platform
