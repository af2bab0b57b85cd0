#pragma once
// A replay as a host shows it (the window, the page): the watch steps the game, the overlay
// says where it stands, put up again after every step that ran and every key.
#include "platform/app/shown_session.hpp"
#include "replay/replay_watch.hpp"

namespace tz::quarn::tools {

class WatchedReplay : public platform::ShownSession {
public:
    explicit WatchedReplay(ReplayWatch& watch);
    platform::Engine& engine() override { return watch_.engine(); }
    void advance(double seconds) override;
    void key(Key key) override;
    ReplayWatch& watch() { return watch_; }

private:
    void show();

    ReplayWatch& watch_;
    bool shown_ = false;
};

}  // namespace tz::quarn::tools
