/*
 * Splits the text at its first 'x', then takes each half as a side only if it is all digits and in
 * range.
 */
#include "driver/screen_size.hpp"

namespace tz::quarn::tools {

std::optional<std::pair<int, int>> parseScreenSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    auto digitsOnly = [](const std::string& s) {
        // Five digits at most keep std::stoi from overflowing: "99999" converts and fails the
        // range check below.
        return !s.empty() && s.size() <= 5 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digitsOnly(w) || !digitsOnly(h)) return std::nullopt;
    const int width = std::stoi(w), height = std::stoi(h);
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    return std::pair<int, int>{width, height};
}

}  // namespace tz::quarn::tools
