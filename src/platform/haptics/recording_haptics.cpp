/*
 * Tallies each preset at its enum value as index, so a preset's value must stay below
 * kHapticPresetCount.
 */
#include "platform/haptics/recording_haptics.hpp"

namespace tz::quarn::platform {

void RecordingHaptics::vibrate(HapticPreset preset) {
    ++counts_[static_cast<std::size_t>(preset)];
    played_.push(preset);
}

std::size_t RecordingHaptics::count(HapticPreset preset) const {
    return counts_[static_cast<std::size_t>(preset)];
}

}  // namespace tz::quarn::platform
