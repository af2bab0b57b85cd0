#pragma once
// The screen a replay was played on, as its `# screen` lines say: the size in pixels, the
// pixels per point and the safe-area insets. All three place the controls and size their
// hit areas, so a tap replays onto the same control only on the same screen. The text is
// `WxH ratio R insets L T R B`; a line of an older recording with the size alone stands
// for the headless screen's ratio and no insets.
#include <optional>
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::tools {

struct ReplayScreen {
    int width = platform::Screen{}.width;
    int height = platform::Screen{}.height;
    float pixelRatio = platform::Screen::kDefaultPixelRatio;
    platform::SafeInsets insets;

    friend bool operator==(const ReplayScreen&, const ReplayScreen&) = default;
};

ReplayScreen replayScreenOf(const platform::Screen& screen);
void applyReplayScreen(const ReplayScreen& replayed, platform::Screen& screen);

// What follows `# screen ` in a replay.
std::string formatReplayScreen(const ReplayScreen& screen);
// Nothing when `text` is not a screen a replay may hold.
std::optional<ReplayScreen> parseReplayScreen(const std::string& text);

}  // namespace tz::quarn::tools
