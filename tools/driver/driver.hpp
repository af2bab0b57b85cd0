#pragma once
// The headless driver: runs the real game scene and answers the line protocol that tests,
// the bot, benchmarks and level designers use. Every command prints exactly one JSON line.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driver/answer.hpp"
#include "driver/command.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {
class FingerInput;
}

namespace tz::quarn::tools {

class ReplayRecorder;

class Driver {
public:
    // A driver with a headless host of its own, launched on the game scene; with a
    // `recordPath` the session is also written there as a replay. `installServices` puts the
    // host's services in place (the page's watch keeps its save in memory, so that the page
    // carries no code for files and folders).
    explicit Driver(platform::HostConfig config, const std::string& recordPath = {},
                    platform::ServiceInstaller installServices = platform::installHeadlessServices);
    // The same, with the session kept in memory as a replay of its last `keptLevels` scene
    // loads (recorder()->text()): the bot's report hands out each attempt this way.
    Driver(platform::HostConfig config, std::size_t keptLevels);
    // A driver on a host that someone else owns and has launched (the browser page).
    explicit Driver(platform::AppRunner& host);
    ~Driver();

    // The recorder that hears of the driver's taps and save edits (the page's, which
    // records the page's own session); nullptr for none.
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    ReplayRecorder* recorder() { return recorder_; }
    // Why the replay could not be written; empty when it is fine or there is none.
    std::string recordingError() const;
    // Drops the recording of a session that is not played (its folder was in use): the
    // file named by `recordPath` stays as it was.
    void discardRecording();
    // Ends the session as closing the window would: the recording gets its closing
    // `expect`, the save reaches the disk. Quitting and the end of input do this.
    void finish();

    // Runs one protocol line; returns false for blank lines and comments (nothing printed).
    // Any line gets one answer: a command that fails on the way is refused, and the
    // session goes on.
    bool runLine(std::string_view line, std::string& output);
    std::string execute(const Command& command);
    // What a command came to, for a caller that acts on it rather than prints it (the replay
    // player): whether it was carried out, why not, and an `expect`'s verdict with the game's
    // digest, as execute()'s line says them, without writing that line and reading it back.
    struct Outcome {
        bool ok = false;
        std::string error;
        bool match = false;
        std::string digest;
    };
    Outcome outcome(const Command& command);
    bool quitRequested() const { return quit_; }

    // `step` and `until` give up once this many frames in a row took longer than
    // kSlowFrameSeconds of wall time each, so that no command runs for hours.
    static constexpr int kSlowFramesInARow = 10;
    static constexpr double kSlowFrameSeconds = 1.0;
    // Seconds of wall time, for timing frames; the steady clock unless a test sets another.
    void setWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }

    platform::AppRunner& host() { return *host_; }
    // How this session keeps its files; a driver on someone else's host keeps none of its own.
    const platform::DataFolderStatus& dataFolder() const;
    platform::Engine& engine() { return host_->engine(); }

private:
    // The answer to every command but `events`, whose answer is the SDK's own lines spliced
    // as text (events()).
    Json answer(const Command& c);
    Json step(const Command& c);
    Json state();
    Json prefs();
    Json set(const Command& c);
    Json reload();
    std::string events();
    Json log();
    Json screenshot(const Command& c);
    Json until(const Command& c);
    Json tap(const Command& c);
    Json drag(const Command& c);
    Json fingerAt(const Command& c);
    Json releaseFinger();
    Json frameAnswer();
    Json digest();
    Json expect(const Command& c);
    platform::FingerInput& fingers();
    // Steps up to `frames` frames, stopping before a frame once `until` holds; the reason
    // when the frames became too slow to go on.
    std::optional<std::string> stepWatched(std::int64_t frames, const std::function<bool()>& until = {});

    // The driver plays with one finger; raw commands move it and remember where it is.
    static constexpr int kDriverFinger = 0;
    platform::Vec2 lastFinger_{0.0f};

    std::unique_ptr<platform::HeadlessHost> ownedHost_;
    platform::AppRunner* host_;
    std::unique_ptr<ReplayRecorder> ownedRecorder_;
    ReplayRecorder* recorder_ = nullptr;
    bool quit_ = false;
    std::function<double()> wallClock_;
};

}  // namespace tz::quarn::tools
