#pragma once
// A replay shown as it was played, at a speed the watcher picks: the game still moves in its
// fixed steps of 1/60 s, the speed only says how many of them a display frame runs. Paused,
// it moves one step at a time on request; from the start again, it plays on a fresh data
// folder, as `replay` does. The window draws what it shows; a test drives it without one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.hpp"
#include "replay/replay_player.hpp"

namespace tz::quarn::tools {

class ReplayWatch {
public:
    // The speeds on offer, each twice the one before: 0.25x to 8x.
    static constexpr double kSlowest = 0.25;
    static constexpr double kFastest = 8.0;

    // `text` is the whole replay. ok() is false (error() says why) when it is not a replay
    // that proves something, or no temporary data folder can be made.
    explicit ReplayWatch(std::string text, double speed = 1.0);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The game being shown; only when ok().
    platform::Engine& engine();
    const ReplayPlayer& player() const;

    // `seconds` of display time went by: runs the steps that became due at the speed (none
    // while paused or after the end) and returns how many.
    int advance(double seconds);
    void togglePause() { paused_ = !paused_; }
    bool paused() const { return paused_; }
    // One step, while paused.
    void stepOnce();
    void faster();
    void slower();
    double speed() const { return speed_; }
    // From the first line again, on a fresh data folder.
    void restart();

    // The step the game stands at, and whether the replay has played to its end.
    std::int64_t step() const;
    bool ended() const;
    // One line for the overlay: the step, the speed and the next expect's verdict so far
    // (the first mismatch, with its line, once there is one).
    std::string status() const;
    // Where the replay's finger is down, in screen pixels; nothing while it is up.
    std::optional<platform::Vec2> finger() const;
    // Puts the status and the fingertip over the game (platform::showWatchOverlay), as
    // they stand now.
    void showOverlay();

private:
    struct Session;
    void open();
    void play(std::int64_t steps);

    std::string text_;
    std::unique_ptr<Session> session_;
    std::string error_;
    double speed_ = 1.0;
    double owed_ = 0.0;  // steps due but not yet run, as a fraction
    bool paused_ = false;
};

}  // namespace tz::quarn::tools
