#pragma once
// The short money text of the wallet: 1.2K, 3.4M, 5.0B.
#include <array>
#include <cstdint>
#include <string>

namespace tz::quarn::framework::utility {

class AbbrevationUtility {
public:
    AbbrevationUtility() = delete;

    struct Abbrevation {
        std::int32_t threshold;
        const char* suffix;
    };
    // Ordered by threshold.
    static constexpr std::array<Abbrevation, 3> abbrevations{{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}}};

    // One decimal digit that is cut at 9 rather than carried, so 1999 reads 1.9K, never
    // 2.0K. Amounts below 1000 keep their default float text; a negative amount reads as
    // its absolute value behind a minus sign; NaN and infinities as their default text.
    static std::string AbbreviateNumber(float number);
};

}  // namespace tz::quarn::framework::utility
