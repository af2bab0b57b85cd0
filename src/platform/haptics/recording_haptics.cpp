#include "platform/haptics/recording_haptics.hpp"

#include <algorithm>

namespace tz::quarn::platform {

std::size_t RecordingHaptics::count(HapticPreset preset) const {
    return static_cast<std::size_t>(std::count(played_.begin(), played_.end(), preset));
}

}  // namespace tz::quarn::platform
