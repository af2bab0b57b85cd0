#include "web/page_keys.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "driver/game_state.hpp"

namespace tz::quarn::tools {

namespace {

// A finger id of its own, apart from the browser's touch ids and the mouse.
constexpr long kKeyFinger = -2;

// Escape taps the panel's own close button as a finger does, on the host's step clock, so
// that everything a tap on it does (the sound, the stored settings) happens as usual and a
// recording of the session holds the tap. While a finger is on the glass the game follows
// that finger and the key waits for nothing; while a replay is watched the keys are the
// watch's (the page's script takes them) and reach no game.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
    auto& host = *static_cast<platform::WebHost*>(user);
    platform::Engine& engine = host.engine();
    if (host.shown() || host.fingerDown() || !isPanelOpen(engine, "settings")) return EM_FALSE;
    auto centre = controlCentre(engine, "settings-close");
    if (!centre) return EM_FALSE;
    const double now = emscripten_get_now() / 1000.0;
    host.press(kKeyFinger, *centre, now);
    host.release(kKeyFinger, now);
    return EM_TRUE;
}

}  // namespace

void watchPageKeys(platform::WebHost& host) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &host, EM_FALSE, onKeyDown);
}

}  // namespace tz::quarn::tools
