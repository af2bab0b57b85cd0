#include "framework/utility/float_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tz::quarn::framework::utility {

std::string defaultFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    if (value == std::trunc(value)) {
        // Negative zero reads as plain 0; a whole float prints exactly with no fraction.
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value == 0.0f ? 0.0f : value));
        return text;
    }
    // Nine significant digits always read back as the same float; fewer often do.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace tz::quarn::framework::utility
