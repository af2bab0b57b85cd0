// What a run frame costs to draw at the phone's 720x1280: the render demo (fifteen running
// bodies with labels and badges, hazards, coins, particles and the screen UI), drawn
// offscreen by the GL ES 2 renderer. Software rendering is measured with two rasteriser
// threads unless LP_NUM_THREADS says otherwise, as on a small build machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/render_demo.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/frame_builder.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/ui_atlas.hpp"

namespace {
using namespace tz::quarn::platform;

std::unique_ptr<Engine> demo() {
    auto engine = std::make_unique<Engine>();
    engine->screen().width = 720;
    engine->screen().height = 1280;
    engine->scenes().add(kRenderDemoScene, buildRenderDemo);
    engine->loadNow(kRenderDemoScene);
    engine->runFirstFrameHooks();
    for (int i = 0; i < 30; ++i) engine->frame(1.0 / 60.0);
    return engine;
}

// Draw calls, triangles and time of one frame, GL finished.
void BM_RenderRunFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    auto engine = demo();
    FrameStats stats;
    std::string error;
    if (!drawOffscreen(*engine, stats, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        drawOffscreen(*engine, stats, error);
    }
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_RenderRunFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU half alone: walking the scene and filling the batches.
void BM_BuildRunFrame(benchmark::State& state) {
    auto engine = demo();
    Log log;
    std::string error;
    UiAtlas atlas;
    atlas.build(loadUiFont(log), error);
    FrameBuilder builder(atlas);
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.build(*engine->scene(), 720, 1280).drawCalls());
    }
    state.counters["draw_calls"] = static_cast<double>(builder.frame().drawCalls());
}
BENCHMARK(BM_BuildRunFrame)->Unit(benchmark::kMillisecond);

}  // namespace
