/*
 * Shortens a number to a whole part, one digit and a suffix, using the first threshold, searched
 * from the table's end, that it reaches; smaller numbers stay plain.
 */
#include "framework/utility/abbrevation_utility.hpp"

#include <cmath>

#include "framework/utility/float_text.hpp"

namespace tz::quarn::framework::utility {
namespace {

// Halves go to the even neighbour whatever the floating-point rounding mode is.
float roundHalfToEven(float d) {
    float below = std::floor(d);
    float fraction = d - below;
    if (fraction > 0.5f) return below + 1.0f;
    if (fraction < 0.5f) return below;
    // Exactly half: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

}  // namespace

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    if (!std::isfinite(number)) return defaultFloatText(number);
    if (number < 0.0f) return "-" + AbbreviateNumber(-number);
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        const auto k = static_cast<float>(it->threshold);
        if (std::fabs(number) < k) continue;
        float rest = std::fmod(number, k);
        float whole = (number - rest) / k;
        // For threshold 1000, 1500 leaves 500, and 500 / 100 gives the digit 5.
        float d = rest / static_cast<float>(it->threshold / 10);
        float digit = roundHalfToEven(d);
        // 1960 rounds to digit 10, which would print as "1.10"; it is held at 9 without carrying
        // into the whole part.
        if (digit == 10.0f) digit = 9.0f;
        return defaultFloatText(whole) + "." + defaultFloatText(digit) + it->suffix;
    }
    return defaultFloatText(number);
}

}  // namespace tz::quarn::framework::utility
