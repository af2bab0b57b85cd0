#pragma once
// A screen's size as the command line and replays write it: "WxH" in pixels.
#include <optional>
#include <string>
#include <utility>

namespace tz::quarn::tools {

// Sides of the offscreen screen that --screen accepts, in pixels.
inline constexpr int kLargestSide = 16384;

// "WxH" with two whole numbers of pixels, each from 1 to kLargestSide; nothing otherwise.
std::optional<std::pair<int, int>> parseScreenSize(const std::string& text);

}  // namespace tz::quarn::tools
