// Cost of one frame of the run in the real game scene: a full board of 15 units running
// down the level-1 track with its hazards, pickups and level end, the camera following.
// Reported as a share of a 60 Hz frame and as heap allocations per frame.
//
// BM_RunFrameRunning measures the frames in which the squad runs towards the first
// hazards (the steady part of every run); BM_RunFrameWholeRun measures whole runs, start
// to finish, fights, falls, passes and the level end included.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/game_manager.hpp"
#include "game/app/game_messages.hpp"
#include "app/game_scene.hpp"
#include "game/app/saved_keys.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/game_object.hpp"
#include "platform/store/pref_store.hpp"
#include "support/alloc_counter.hpp"

namespace {
using namespace tz::quarn;

constexpr double kFrameSeconds = platform::HeadlessHost::kFrameSeconds;
constexpr int kSlots = 15;
// The front row meets the first level-1 hazards after about 12 s; these frames stop short.
constexpr int kRunningFrames = 540;
// A whole run of level 1 is over (every unit stopped at the finish or fallen) by then.
constexpr int kWholeRunFrames = 60 * 45;

template <class T>
T& component(platform::Engine& engine, const char* name) {
    return *engine.scene()->find(name)->getComponent<T>();
}

// A fresh scene with a full board (levels 1 to 3 spread over the slots) at level 1, the
// board laid out and the start button's message sent.
void startRun(platform::HeadlessHost& host) {
    platform::PrefStore& store = host.engine().get<platform::PrefStore>();
    store.setInt(tz::quarn::game::saved_keys::kFirstStart, 1);
    store.setInt(tz::quarn::game::saved_keys::kGridLevel, 3);
    store.setInt(tz::quarn::game::saved_keys::kLevel, 1);
    for (int slot = 0; slot < kSlots; ++slot) store.setInt(tz::quarn::game::saved_keys::playerLevel(slot), 1 + slot % 3);
    host.launch(game::kGameScenePath);
    host.stepFrames(6);
    component<game::GameManager>(host.engine(), "GameManager").Receive(game::StartGameEventArgs());
    // The two delayed rows set off; from here on only the run's own work is left.
    host.stepFrames(40);
}

void report(benchmark::State& state, std::uint64_t allocations) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["pct_of_frame"] =
        benchmark::Counter(frames * kFrameSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// How a frame is stepped: straight into the engine, or as a display frame of the runner's
// fixed-step loop (its clock, its finger queue, its observer hook) one step long.
enum class Stepping { Direct, ThroughLoop };

void measure(benchmark::State& state, int framesPerRun, Stepping stepping = Stepping::Direct) {
    platform::HeadlessHost host(platform::HostConfig{}, game::registerGameScene);
    startRun(host);
    if (component<game::PlayerManager>(host.engine(), "PlayerManager").Players().size() != kSlots) {
        state.SkipWithError("the board did not restore 15 units");
        return;
    }
    std::uint64_t allocations = 0;
    int frame = 0;
    double clock = 0.0;
    host.frame(clock);  // starts the loop's clock
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        if (frame == framesPerRun) {
            allocations += bench::allocationCount() - before;
            state.PauseTiming();
            startRun(host);
            frame = 0;
            before = bench::allocationCount();
            state.ResumeTiming();
        }
        if (stepping == Stepping::Direct) {
            host.engine().frame(kFrameSeconds);
        } else {
            clock += kFrameSeconds;
            host.frame(clock);
        }
        ++frame;
    }
    allocations += bench::allocationCount() - before;
    report(state, allocations);
}

void BM_RunFrameRunning(benchmark::State& state) { measure(state, kRunningFrames); }
BENCHMARK(BM_RunFrameRunning);

void BM_RunFrameWholeRun(benchmark::State& state) { measure(state, kWholeRunFrames); }
BENCHMARK(BM_RunFrameWholeRun);

// The same frames as BM_RunFrameRunning, stepped by the fixed-step loop every host runs.
void BM_RunFrameRunningThroughLoop(benchmark::State& state) { measure(state, kRunningFrames, Stepping::ThroughLoop); }
BENCHMARK(BM_RunFrameRunningThroughLoop);

}  // namespace
