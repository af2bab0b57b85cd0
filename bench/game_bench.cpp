// The real game scene on the headless host, as a phone would run it: one frame of a run,
// a whole level from board to panel, and a scene reload.
#include <benchmark/benchmark.h>

#include <string>

#include "driver/driver.hpp"
#include "game/app/scene_paths.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "support/alloc_counter.hpp"

namespace {
using tz::quarn::tools::Driver;

std::string run(Driver& driver, const std::string& line) {
    std::string answer;
    driver.runLine(line, answer);
    return answer;
}

// A fresh level with a bought squad, sent off: the run in progress.
void startRun(Driver& driver) {
    run(driver, "reload");
    run(driver, "step 0.1");
    for (int i = 0; i < 3; ++i) run(driver, "tap buy");
    run(driver, "tap start");
    run(driver, "step 1");
}

bool panelOpen(Driver& driver) {
    const std::string state = run(driver, "state");
    return state.find(R"("success":true)") != std::string::npos || state.find(R"("fail":true)") != std::string::npos;
}

void BM_GameRunFrame(benchmark::State& state) {
    Driver driver(tz::quarn::platform::HostConfig{"", 1});
    startRun(driver);
    std::uint64_t allocations = 0;
    int framesSinceStart = 0;
    for (auto _ : state) {
        const std::uint64_t before = tz::quarn::bench::allocationCount();
        driver.host().stepFrames(1);
        allocations += tz::quarn::bench::allocationCount() - before;
        // Keep measuring the run, not the panel after it.
        if (++framesSinceStart % 300 == 0 && panelOpen(driver)) {
            state.PauseTiming();
            startRun(driver);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // What the physics step works on in a real level, for comparison with BM_PhysicsStep.
    if (auto* scene = driver.engine().scene()) {
        state.counters["colliders"] = static_cast<double>(scene->system<tz::quarn::platform::PhysicsWorld>().colliderCount());
    }
}
BENCHMARK(BM_GameRunFrame)->Unit(benchmark::kMillisecond);

// Simulated seconds per wall-clock second over whole levels, board phase to panel.
void BM_GameWholeLevel(benchmark::State& state) {
    Driver driver(tz::quarn::platform::HostConfig{"", 1});
    double simulated = 0;
    for (auto _ : state) {
        const double from = driver.host().seconds();
        startRun(driver);
        run(driver, "until end 120");
        simulated += driver.host().seconds() - from;
    }
    state.counters["sim_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameWholeLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameSceneReload(benchmark::State& state) {
    Driver driver(tz::quarn::platform::HostConfig{"", 1});
    run(driver, "step 0.1");
    for (auto _ : state) driver.host().launch(tz::quarn::game::kGameScenePath);
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond);

}  // namespace
