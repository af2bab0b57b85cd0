// BM_Replay32Levels: `merge-squad replay` of a 32-level session, as a tester runs it: the
// session is recorded once (the bot playing through the driver, its recorder on), then each
// iteration reads, checks and plays the file on a fresh temporary data folder. Its counter
// is the game time played per second of wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "driver/driver.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "replay/replay_file.hpp"
#include "replay/replay_player.hpp"
#include "replay/replay_main.hpp"
#include "replay/replay_watch.hpp"
#include "replay/temporary_folder.hpp"
#include "support/bot_session.hpp"

namespace {
using namespace tz::quarn;
namespace fs = std::filesystem;

constexpr int kReplayLevels = 32;

class DiscardBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

struct RecordedSession {
    std::string path;
    double gameSeconds = 0;
};

// Records the session once per process; the file stays in the temporary folder.
const RecordedSession& recordedSession() {
    static const RecordedSession session = [] {
        RecordedSession s;
        const fs::path dir = fs::temp_directory_path() / ("ms-bench-replay-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        s.path = (dir / "bot-32-levels.replay").string();
        platform::HostConfig host;
        tools::Driver driver(host, s.path);
        bench::playBotLevels(driver, kReplayLevels);
        s.gameSeconds = driver.host().seconds();
        driver.finish();
        return s;
    }();
    return session;
}

void BM_Replay32Levels(benchmark::State& state) {
    const RecordedSession& session = recordedSession();
    DiscardBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    for (auto _ : state) {
        if (tools::runReplay(session.path, out, err) != 0) {
            state.SkipWithError(("the recorded session did not replay to a match: " + err.str()).c_str());
            return;
        }
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(session.gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["game_s"] = session.gameSeconds;
}
BENCHMARK(BM_Replay32Levels)->Unit(benchmark::kMillisecond)->UseRealTime();


// BM_ReplayStrip32Levels: `merge-squad replay FILE --pictures DIR --every 1` of the same
// session: the game played again and drawn offscreen every second of game time and at each
// expect, each picture a PNG in the folder, then the strip's page. Its time is what a tester
// waits for the strip of a long bot session.
void BM_ReplayStrip32Levels(benchmark::State& state) {
    const RecordedSession& session = recordedSession();
    std::string why;
    if (!platform::offscreenAvailable(why)) {
        state.SkipWithError(("no offscreen GL: " + why).c_str());
        return;
    }
    DiscardBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    const fs::path dir = fs::path(session.path).parent_path() / "strip";
    std::size_t pictures = 0;
    for (auto _ : state) {
        tools::ReplayOptions options;
        options.path = session.path;
        options.pictures.dir = dir.string();
        options.pictures.everySeconds = 1.0;
        if (tools::runReplay(options, out, err) != 0) {
            state.SkipWithError(("the strip did not come to a match: " + err.str()).c_str());
            return;
        }
        state.PauseTiming();
        pictures = static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["game_s"] = session.gameSeconds;
}
BENCHMARK(BM_ReplayStrip32Levels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// BM_WatchReplayAt8x: the session watched at 8x on a 60 Hz display, through the window's
// own path (tools::ReplayWatch): each display frame of 1/60 s plays 8 steps, puts up the
// overlay and draws the game once (offscreen, at the replay's screen, without multisampling
// as the window does, waiting for GL to finish as a swap would). Its counter is the steps played per second of wall time while
// drawing: 480 keeps a 60 Hz window at its frame rate at 8x.
void BM_WatchReplayAt8x(benchmark::State& state) {
    const RecordedSession& session = recordedSession();
    std::string why;
    if (!platform::offscreenAvailable(why)) {
        state.SkipWithError(("no offscreen GL: " + why).c_str());
        return;
    }
    std::ifstream in(session.path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tools::ReplayWatch watch(text, 8.0, [] { return tools::makeTemporaryFolder("merge-squad-watch"); });
        if (!watch.ok()) {
            state.SkipWithError(("the session cannot be watched: " + watch.error()).c_str());
            return;
        }
        platform::FrameStats stats;
        // As the watch's window draws: without multisampling.
        platform::setOffscreenMultisampling(watch.engine(), false);
        state.ResumeTiming();
        const std::int64_t start = watch.step();
        // A minute of the session: long enough to cross boards and runs.
        while (watch.step() - start < 3600 && !watch.ended()) {
            watch.advance(1.0 / 60.0);
            watch.showOverlay();
            if (!platform::drawOffscreen(watch.engine(), stats, why)) {
                state.SkipWithError(("no frame drawn: " + why).c_str());
                return;
            }
        }
        steps += watch.step() - start;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WatchReplayAt8x)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
