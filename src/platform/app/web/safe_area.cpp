#include "platform/app/web/safe_area.hpp"

#include <emscripten/emscripten.h>

#include "platform/app/app_runner.hpp"

// clang-format off
// Top, right, bottom, left in canvas pixels; zeros before the page has measured.
EM_JS(void, ms_canvas_safe_area, (const char* selector, double* out), {
    var page = window.mergeSquad;
    var canvas = document.querySelector(UTF8ToString(selector));
    var insets = page && page.canvasSafeArea && canvas ? page.canvasSafeArea(canvas) : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = insets[i];
});
// clang-format on

namespace tz::quarn::platform {

CanvasInsets readCanvasSafeArea(const std::string& canvasSelector) {
    double v[4] = {0, 0, 0, 0};
    ms_canvas_safe_area(canvasSelector.c_str(), v);
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
}

void handSafeAreaToScreen(AppRunner& app, const CanvasInsets& insets) {
    app.setSafeInsets({insets.left, insets.top, insets.right, insets.bottom});
}

}  // namespace tz::quarn::platform
