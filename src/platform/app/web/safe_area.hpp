#pragma once
// The part of the canvas that a phone's notch, rounded corners and home bar leave free. The
// page reads the browser's env(safe-area-inset-*) from a probe element and measures them
// against the canvas (a portrait column may not reach the screen's edges at all).
#include <string>

namespace tz::quarn::platform {

class AppRunner;

// Insets from each edge of the canvas, in canvas pixels (the game's screen pixels).
struct CanvasInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    bool operator==(const CanvasInsets&) const = default;
};

// What the page measured last (it measures again when the viewport changes).
CanvasInsets readCanvasSafeArea(const std::string& canvasSelector);

// Gives the insets to the game's screen, whose layout keeps every control out of them.
void handSafeAreaToScreen(AppRunner& app, const CanvasInsets& insets);

}  // namespace tz::quarn::platform
