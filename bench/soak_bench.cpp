// BM_SoakLevels: the soak's session (tests/stress/soak_test.cpp), which the stress stage of
// CI plays for 300 levels on the sanitizer build: the bot plays level after level of the
// real game scene in one process, one level per session, through the driver's protocol,
// with the data folder on the disk (under $TMPDIR, else /tmp) and the soak's seed. A level
// costs more as the squad grows, up to about the hundredth, and then about the same: each
// iteration plays the first kWarmLevels levels untimed on a fresh folder and times the
// kSoakLevels after them, so every iteration times the same levels, those that make up
// most of the soak. Its counters: wall milliseconds per level, game seconds per wall second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "driver/driver.hpp"
#include "support/bot_session.hpp"
#include "support/fresh_folder.hpp"

namespace {
using namespace tz::quarn;
namespace fs = std::filesystem;

constexpr int kWarmLevels = 100;
constexpr int kSoakLevels = 60;
constexpr std::uint64_t kSoakSeed = 3;  // the soak's

void BM_SoakLevels(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = bench::freshFolder(bench::diskTemp(), "ms-bench-soak");
        {
            tools::Driver driver(platform::HostConfig{dir.string(), kSoakSeed});
            std::string why;
            const bool warmed = bench::playBotLevelsOneAtATime(driver, kWarmLevels, why);
            const double warmSeconds = driver.host().seconds();
            state.ResumeTiming();
            if (!warmed || !bench::playBotLevelsOneAtATime(driver, kSoakLevels, why)) {
                state.SkipWithError(why.c_str());
                return;
            }
            state.PauseTiming();
            gameSeconds += driver.host().seconds() - warmSeconds;
        }
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    const double levels = static_cast<double>(state.iterations()) * kSoakLevels;
    state.counters["ms_per_level"] =
        benchmark::Counter(levels / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoakLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
