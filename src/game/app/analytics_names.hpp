#pragma once
// Analytics names carry the level with at least five digits ("00007"), in every event.
#include <cstdint>
#include <cstdio>
#include <string>

namespace tz::quarn::game {

inline std::string FiveDigitLevel(std::int32_t level) {
    char text[16];
    std::snprintf(text, sizeof text, "%05d", static_cast<int>(level));
    return text;
}

}  // namespace tz::quarn::game
