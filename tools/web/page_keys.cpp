#include "web/page_keys.hpp"

#include <emscripten/html5.h>

#include <cstring>

#include "driver/game_state.hpp"
#include "platform/input/finger_input.hpp"

namespace tz::quarn::tools {

namespace {

// A finger of its own, so that a key never lifts a finger that is on the glass.
constexpr int kKeyFinger = 15;

// Escape taps the panel's own close button, through the input layer as a finger does, so
// that everything a tap on it does (the sound, the stored settings) happens as usual.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
    platform::Engine& engine = static_cast<platform::WebHost*>(user)->engine();
    if (!isPanelOpen(engine, "settings")) return EM_FALSE;
    auto centre = controlCentre(engine, "settings-close");
    if (!centre) return EM_FALSE;
    auto& fingers = engine.get<platform::FingerInput>();
    fingers.press(kKeyFinger, *centre);
    fingers.release(kKeyFinger, *centre);
    return EM_TRUE;
}

}  // namespace

void watchPageKeys(platform::WebHost& host) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_FALSE, onKeyDown);
}

}  // namespace tz::quarn::tools
