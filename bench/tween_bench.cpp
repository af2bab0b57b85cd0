// Cost of keeping the application's 1,000 tweens running: time as a share of a 60 Hz
// frame, and heap allocations per frame (which must stay at zero).
#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"
#include "platform/tween/tween_system.hpp"
#include "support/alloc_counter.hpp"

namespace {
using namespace tz::quarn::platform;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTweens = 1000;

// 1,000 objects, each with an endless back-and-forth move, so that none ever finishes.
void fill(Scene& s) {
    TweenSystem& tweens = s.system<TweenSystem>();
    tweens.setCapacity(kTweens, kTweens);
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = s.createObject("unit").transform();
        t.setPosition(Vec3(static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5)));
        tweens.move(t.ref(), Vec3(0.0f, 1.0f, 100.0f), 2.0f + static_cast<float>(i % 7)).loops(-1, LoopType::Yoyo);
    }
}

void report(benchmark::State& state, std::uint64_t allocations) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    // Seconds per iteration over the 16.7 ms budget, in per cent.
    state.counters["pct_of_frame"] =
        benchmark::Counter(frames * kFrameSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The tween update alone.
void BM_TweenUpdate1000(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Bench", fill);
    engine.loadNow("Bench");
    TweenSystem& tweens = engine.scene()->system<TweenSystem>();
    tweens.advance(static_cast<float>(kFrameSeconds), static_cast<float>(kFrameSeconds));  // start them all
    const std::uint64_t before = tz::quarn::bench::allocationCount();
    for (auto _ : state) tweens.advance(static_cast<float>(kFrameSeconds), static_cast<float>(kFrameSeconds));
    report(state, tz::quarn::bench::allocationCount() - before);
    if (tweens.activeCount() != kTweens) state.SkipWithError("tweens ended early");
}
BENCHMARK(BM_TweenUpdate1000);

// Whole frames of a scene whose only work is those tweens.
void BM_FrameWith1000Tweens(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Bench", fill);
    engine.loadNow("Bench");
    engine.frame(kFrameSeconds);
    const std::uint64_t before = tz::quarn::bench::allocationCount();
    for (auto _ : state) engine.frame(kFrameSeconds);
    report(state, tz::quarn::bench::allocationCount() - before);
}
BENCHMARK(BM_FrameWith1000Tweens);

}  // namespace
