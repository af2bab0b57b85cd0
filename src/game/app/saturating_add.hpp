#pragma once
// Stored progress is edited from outside (save files, the driver's `set`), so a sum of
// two stored integers may leave the 32-bit range: it stops at the edge instead of
// overflowing.
#include <cstdint>
#include <limits>

namespace tz::quarn::game {

inline std::int32_t addSaturating(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace tz::quarn::game
