/*
 * Copies the engine's screen into a small value, writes that value as text, and reads such text
 * back into a value or nothing. Floats are written so that they read back exactly, so a screen
 * within the reader's limits compares equal after the round trip. The limits are checked on
 * reading alone; writing takes the values as they are.
 */
#include "driver/replay_screen.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "driver/screen_size.hpp"
#include "platform/core/words.hpp"

namespace tz::quarn::tools {

namespace {

// A number as the replay writes it: the shortest text that reads back as the same float.
std::string number(float value) {
    char text[32];
    // Stops at the first precision that survives the round trip: 0.1f is done in one pass as 0.1,
    // while 2.625f needs four digits. Nine significant digits are enough for every finite float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::optional<float> readNumber(std::string_view text, float low, float high) {
    const std::string word(text);
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // strtof stops at the first character it cannot use, so "2x" leaves `end` short of the word's
    // end and is refused. The finite test is needed for "nan", which would slip past both range
    // comparisons.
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

// Sets these four fields and leaves the rest of the engine's screen alone.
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
    const auto words = platform::splitWords(text);
    // WxH, then optionally "ratio R", then optionally "insets L T R B", and nothing more.
    if (words.empty() || (words.size() != 1 && words.size() != 3 && words.size() != 8)) return std::nullopt;
    auto sides = parseScreenSize(std::string(words[0]));
    if (!sides) return std::nullopt;
    ReplayScreen screen;
    screen.width = sides->first;
    screen.height = sides->second;
    if (words.size() == 1) return screen;
    // The word count, held to 1, 3 or 8 above, makes words[2] exist here and words[7] exist past
    // the three-word return.
    auto ratio = words[1] == "ratio" ? readNumber(words[2], kSmallestRatio, kLargestRatio) : std::nullopt;
    if (!ratio) return std::nullopt;
    screen.pixelRatio = *ratio;
    if (words.size() == 3) return screen;
    if (words[3] != "insets") return std::nullopt;
    // Each inset is bounded by the side it is measured along: on a 1080x1920 screen, left may be
    // at most 1080 and top at most 1920.
    const float across = static_cast<float>(screen.width), up = static_cast<float>(screen.height);
    auto left = readNumber(words[4], 0.0f, across), top = readNumber(words[5], 0.0f, up),
         right = readNumber(words[6], 0.0f, across), bottom = readNumber(words[7], 0.0f, up);
    if (!left || !top || !right || !bottom) return std::nullopt;
    screen.insets = {*left, *top, *right, *bottom};
    return screen;
}

}  // namespace tz::quarn::tools
