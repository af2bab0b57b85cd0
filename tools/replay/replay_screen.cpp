/*
 * Converts a screen between the game's own form, a ReplayScreen and the text a replay holds.
 * Formatting and parsing mirror each other: size, ratio and insets in that order, so a change to
 * one needs the same change to the other.
 */
#include "replay/replay_screen.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "driver/screen_size.hpp"

namespace tz::quarn::tools {

namespace {

// A number as the replay writes it: the shortest text that reads back as the same float.
std::string number(float value) {
    char text[32];
    // Nine digits are enough for any float, so the loop ends with an exact text. 2.625 fails with
    // one to three digits and is written with four.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::optional<float> readNumber(std::istringstream& in, float low, float high) {
    std::string word;
    if (!(in >> word)) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // The whole word must be the number, so `2x` is refused, as are infinities and values out of
    // range.
    if (end != word.c_str() + word.size() || !std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

// Pixels per point that a real screen has, with room to spare.
constexpr float kSmallestRatio = 0.25f;
constexpr float kLargestRatio = 16.0f;

}  // namespace

ReplayScreen replayScreenOf(const platform::Screen& screen) {
    return {screen.width, screen.height, screen.pixelRatio, screen.safeInsets};
}

void applyReplayScreen(const ReplayScreen& replayed, platform::Screen& screen) {
    screen.width = replayed.width;
    screen.height = replayed.height;
    screen.pixelRatio = replayed.pixelRatio;
    screen.safeInsets = replayed.insets;
}

std::string formatReplayScreen(const ReplayScreen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " ratio " + number(s.pixelRatio) + " insets " +
           number(s.insets.left) + " " + number(s.insets.top) + " " + number(s.insets.right) + " " +
           number(s.insets.bottom);
}

std::optional<ReplayScreen> parseReplayScreen(const std::string& text) {
    std::istringstream in(text);
    std::string size;
    in >> size;
    auto sides = parseScreenSize(size);
    if (!sides) return std::nullopt;
    ReplayScreen screen;
    screen.width = sides->first;
    screen.height = sides->second;
    std::string word;
    // The text may stop after the size or after the ratio; what it leaves out keeps the defaults
    // of ReplayScreen.
    if (!(in >> word)) return screen;
    if (word != "ratio") return std::nullopt;
    auto ratio = readNumber(in, kSmallestRatio, kLargestRatio);
    if (!ratio) return std::nullopt;
    screen.pixelRatio = *ratio;
    if (!(in >> word)) return screen;
    if (word != "insets") return std::nullopt;
    const float across = static_cast<float>(screen.width), up = static_cast<float>(screen.height);
    // These initialise from left to right, which matches the written order: left, top, right,
    // bottom. No inset may exceed the side it is measured along.
    auto left = readNumber(in, 0.0f, across), top = readNumber(in, 0.0f, up), right = readNumber(in, 0.0f, across),
         bottom = readNumber(in, 0.0f, up);
    // A further word after the four insets refuses the line.
    if (!left || !top || !right || !bottom || in >> word) return std::nullopt;
    screen.insets = {*left, *top, *right, *bottom};
    return screen;
}

}  // namespace tz::quarn::tools
