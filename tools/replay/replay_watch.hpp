#pragma once
// A replay shown as it was played, at a speed the watcher picks: the game still moves in its
// fixed steps of 1/60 s, the speed only says how many of them a display frame runs. Paused,
// it moves one step at a time on request; from the start again, it plays on a fresh save:
// a fresh temporary data folder for the window, as `replay` does, or one in memory for the
// page. The window and the page draw what it shows; a test drives it without either.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/host_config.hpp"
#include "platform/core/engine.hpp"
#include "replay/replay_player.hpp"

namespace tz::quarn::tools {

class ReplayWatch {
public:
    // The speeds on offer, each twice the one before: 0.25x to 8x.
    static constexpr double kSlowest = 0.25;
    static constexpr double kFastest = 8.0;

    // Makes the data folder of one play from the start, which stays as long as the path
    // handed back lives (an empty path: none could be made). The maker owns the folder's
    // kind, so that a host without a disk carries no code for one.
    using DataFolder = std::shared_ptr<const std::string>;
    using DataFolderMaker = std::function<DataFolder()>;

    // `text` is the whole replay. ok() is false (error() says why) when it is not a replay
    // that proves something, or `folders` can make no data folder. Without `folders` every
    // play keeps its save in memory, and the program carries no code for files and folders.
    explicit ReplayWatch(std::string text, double speed = 1.0);
    ReplayWatch(std::string text, double speed, DataFolderMaker folders);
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
    ReplayWatch(std::string text, double speed, DataFolderMaker folders, platform::ServiceInstaller installServices);
    void open();
    void play(std::int64_t steps);

    std::string text_;
    DataFolderMaker folders_;
    platform::ServiceInstaller installServices_;
    std::unique_ptr<Session> session_;
    std::string error_;
    double speed_ = 1.0;
    double owed_ = 0.0;  // steps due but not yet run, as a fraction
    bool paused_ = false;
};

}  // namespace tz::quarn::tools
