// What a scene load's fade costs, on the real game scene mid-run at 1080x1920 (see
// support/run_scene.hpp), drawn offscreen with two rasteriser threads, GL finished:
//   BM_HeldPicture/stage:0  a frame as it is drawn every frame (the figure to compare with)
//   BM_HeldPicture/stage:1  the load's own extra work: the leaving scene drawn into the
//                           held picture (once a load)
//   BM_HeldPicture/stage:2  a frame of the fade-out's few tenths of a second: the held
//                           picture covers the whole frame, so it is all that is drawn
// Its context is closed at the end, so that the other render benchmarks can restart the
// GL driver with their own thread counts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/offscreen/screenshot.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/held_picture.hpp"
#include "support/run_scene.hpp"

namespace {
using namespace tz::quarn;

void BM_HeldPicture(benchmark::State& state) {
    const auto stage = state.range(0);
    // The first offscreen context of the process starts the GL driver, which reads this.
    setenv("LP_NUM_THREADS", "2", 0);
    static auto* run = new bench::RunScene(1080, 1920);
    std::string why;
    if (!run->ok(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    platform::Engine& engine = run->engine();
    platform::FrameStats stats;
    std::string error;
    if (!platform::drawOffscreen(engine, stats, error)) {  // also attaches the renderer's keeper
        state.SkipWithError(error.c_str());
        return;
    }
    platform::HeldPicture& held = platform::HeldPicture::of(engine);
    if (stage != 0) held.beforeLoad(*engine.scene());
    if (stage == 2) held.cover(platform::Color{0.1f, 0.14f, 0.3f, 1.0f}, 0.5f);
    if (stage != 0 && !held.held()) state.SkipWithError("no picture was held");
    for (auto _ : state) {
        if (stage == 1) {
            held.beforeLoad(*engine.scene());
            platform::finishOffscreen(engine);
        } else {
            platform::drawOffscreen(engine, stats, error);
        }
    }
    held.release();
    platform::closeOffscreen(engine);
}
BENCHMARK(BM_HeldPicture)->ArgName("stage")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
