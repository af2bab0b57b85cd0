/*
 * Forwards display time and keys to the watch, then refreshes the overlay and notes whether the
 * engine had a scene.
 */
#include "replay/watched_replay.hpp"

namespace tz::quarn::tools {

WatchedReplay::WatchedReplay(ReplayWatch& watch) : watch_(watch) { show(); }

void WatchedReplay::advance(double seconds) {
    // Until a show has found a scene, each call shows again even if no step ran.
    if (watch_.advance(seconds) > 0 || !shown_) show();
}

void WatchedReplay::key(Key key) {
    switch (key) {
        case Key::Pause: watch_.togglePause(); break;
        case Key::Step: watch_.stepOnce(); break;
        case Key::Faster: watch_.faster(); break;
        case Key::Slower: watch_.slower(); break;
        case Key::Restart: watch_.restart(); break;
    }
    show();
}

void WatchedReplay::show() {
    watch_.showOverlay();
    shown_ = watch_.engine().scene() != nullptr;
}

}  // namespace tz::quarn::tools
