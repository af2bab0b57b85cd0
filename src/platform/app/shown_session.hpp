#pragma once
// A session that a host shows instead of the game it steps itself (a replay watched): it
// moves on its own clock and takes the watcher's keys and taps, while the player's own input
// reaches neither game. The window and the page show one the same way.
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class ShownSession {
public:
    enum class Key { Pause, Step, Faster, Slower, Restart };
    virtual ~ShownSession() = default;
    // The game shown; it may be another one after a key (a start again).
    virtual Engine& engine() = 0;
    // `seconds` of display time went by since the last call.
    virtual void advance(double seconds) = 0;
    virtual void key(Key key) = 0;
};

}  // namespace tz::quarn::platform
