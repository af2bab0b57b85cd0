// BM_Replay32Levels: `merge-squad replay` of a 32-level session, as a tester runs it: the
// session is recorded once (the bot playing through the driver, its recorder on), then each
// iteration reads, checks and plays the file on a fresh temporary data folder. Its counter
// is the game time played per second of wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "driver/driver.hpp"
#include "replay/replay_main.hpp"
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

}  // namespace
