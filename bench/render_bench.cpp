// What the real game scene costs to draw in the middle of a run (fifteen units on template
// 12, see support/run_scene.hpp), drawn offscreen by the GL ES 2 renderer on Mesa's
// software rasteriser:
//   BM_RenderMainThread   the main thread's share: building the frame's draw state and
//                         handing it to GL, without waiting for the rasteriser; with the
//                         rasteriser on (raster:1) and off (raster:0)
//   BM_RenderBuild        the same without GL: walking the scene into the frame's lists
//   BM_RenderFrame        a whole frame, GL finished, by size, rasteriser threads,
//                         enemies (1 or 10 times those of the template), multisampling
//                         (four samples a pixel, as the window and the page draw, or none)
//                         and the screen's pixels per point (2; or 3, a phone's, where the
//                         scene is drawn at two per point and stretched, see the render scale);
//                         raster_cpu_ms is the CPU its rasteriser threads spent a frame
//   BM_RenderFrameEffects the whole frame with the effects of units bumping at once
//                         (numbers and flashes), coins with their "+N" and flying coins
//                         and, with the whole squad, a wall's fall; against the same frame
//                         without them (bumps:0)
//   BM_Screenshot         render, read back and PNG of a 720x1280 frame; the first of a
//                         process (the GL driver and context started) apart
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "game/content/feedback_fx.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/frame_builder.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/ui_atlas.hpp"
#include "support/alloc_counter.hpp"
#include "support/run_scene.hpp"

namespace {
using namespace tz::quarn;
using platform::FrameStats;
using Clock = std::chrono::steady_clock;

// One scene per enemy factor, kept between benchmarks: building it plays eight seconds.
// They live as long as the process: torn down after main, their GL contexts would go after
// the GL driver's own exit handlers.
std::map<int, std::unique_ptr<bench::RunScene>>& scenes() {
    static auto* all = new std::map<int, std::unique_ptr<bench::RunScene>>();
    return *all;
}

bench::RunScene& scene(int enemyFactor, int width, int height) {
    auto& slot = scenes()[enemyFactor];
    if (!slot) slot = std::make_unique<bench::RunScene>(width, height, enemyFactor);
    slot->resize(width, height);
    return *slot;
}

// The GL driver reads LP_NUM_THREADS and LP_NO_RAST when it starts; a change restarts it.
// Every scene's offscreen context is closed first, as the driver's shutdown wants.
// LP_NO_RAST keeps everything up to the rasteriser (our build, GL's state and uploads,
// llvmpipe's vertex stage and triangle set-up on the calling thread) and skips the rest.
void useRasteriser(int threads, bool rasterise = true) {
    static int currentThreads = -1;
    static bool currentRasterise = true;
    if (threads == currentThreads && rasterise == currentRasterise) return;
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    if (rasterise) {
        unsetenv("LP_NO_RAST");
    } else {
        setenv("LP_NO_RAST", "1", 1);
    }
    for (auto& [factor, s] : scenes()) platform::closeOffscreen(s->engine());
    if (!scenes().empty()) platform::closeOffscreen(scenes().begin()->second->engine(), true);
    currentThreads = threads;
    currentRasterise = rasterise;
}

bool prepared(benchmark::State& state, bench::RunScene& s) {
    std::string why;
    if (!s.ok(why)) {
        state.SkipWithError(why.c_str());
        return false;
    }
    return true;
}

void reportFrame(benchmark::State& state, const FrameStats& stats) {
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// The CPU time so far of the software rasteriser's threads (llvmpipe names them
// "llvmpipe-N"), in ms: what a frame costs in pixels, apart from the main thread's share.
// 0 on another driver.
double rasteriserCpuMs() {
    double ticks = 0.0;
    std::error_code failed;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("llvmpipe", 0) != 0) continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        // After the name: state, then fields 4 to 13, then user and system time (14, 15).
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        std::string field;
        for (int i = 3; i <= 13 && fields >> field; ++i) {
        }
        long long user = 0, system = 0;
        if (fields >> user >> system) ticks += static_cast<double>(user + system);
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Whole frames of the scene, GL finished, as long as the benchmark asks; skipped with the
// reason when the first cannot be drawn. Counts the rasteriser threads' CPU a frame too.
void drawFrames(benchmark::State& state, platform::Engine& engine) {
    FrameStats stats;
    std::string error;
    if (!platform::drawOffscreen(engine, stats, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double before = rasteriserCpuMs();
    for (auto _ : state) platform::drawOffscreen(engine, stats, error);
    state.counters["raster_cpu_ms"] = (rasteriserCpuMs() - before) / static_cast<double>(state.iterations());
    reportFrame(state, stats);
}

// Arg 1: llvmpipe rasterises as usual; 0: its rasteriser is off, which leaves the work
// a GPU would not take from the main thread's share.
void BM_RenderMainThread(benchmark::State& state) {
    bench::RunScene& s = scene(1, 720, 1280);
    if (!prepared(state, s)) return;
    useRasteriser(2, state.range(0) != 0);
    FrameStats stats;
    std::string error;
    if (!platform::drawOffscreen(s.engine(), stats, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        const auto from = Clock::now();
        platform::drawOffscreen(s.engine(), stats, error, false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - from).count());
        allocations += bench::allocationCount() - before;
        platform::finishOffscreen(s.engine());
    }
    reportFrame(state, stats);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderMainThread)->ArgName("raster")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RenderBuild(benchmark::State& state) {
    bench::RunScene& s = scene(1, 720, 1280);
    if (!prepared(state, s)) return;
    platform::Log log;
    std::string error;
    platform::UiAtlas atlas;
    atlas.build(platform::loadUiFont(log), error);
    platform::FrameBuilder builder(atlas);
    for (auto _ : state) benchmark::DoNotOptimize(builder.build(*s.engine().scene(), 720, 1280).drawCalls());
    state.counters["draw_calls"] = static_cast<double>(builder.frame().drawCalls());
    state.counters["triangles"] = static_cast<double>(builder.frame().triangleCount());
}
BENCHMARK(BM_RenderBuild)->Unit(benchmark::kMillisecond);

// Arguments: width, height, rasteriser threads, enemy factor, multisampling, pixels per point.
void BM_RenderFrame(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    bench::RunScene& s = scene(static_cast<int>(state.range(3)), width, height);
    if (!prepared(state, s)) return;
    useRasteriser(static_cast<int>(state.range(2)));
    platform::setOffscreenMultisampling(s.engine(), state.range(4) != 0);
    const float pixelRatio = s.engine().screen().pixelRatio;
    s.engine().screen().pixelRatio = static_cast<float>(state.range(5));
    drawFrames(state, s.engine());
    s.engine().screen().pixelRatio = pixelRatio;
    platform::setOffscreenMultisampling(s.engine(), true);
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"w", "h", "threads", "enemies", "msaa", "dpr"})
    ->Args({720, 1280, 1, 1, 1, 2})
    ->Args({720, 1280, 2, 1, 1, 2})
    ->Args({720, 1280, 4, 1, 1, 2})
    ->Args({1080, 1920, 1, 1, 1, 2})
    ->Args({1080, 1920, 2, 1, 1, 2})
    ->Args({1080, 1920, 2, 1, 0, 2})
    ->Args({1080, 1920, 2, 1, 1, 3})
    ->Args({1080, 1920, 2, 1, 0, 3})
    ->Args({1080, 1920, 4, 1, 1, 2})
    ->Args({1080, 1920, 1, 10, 1, 2})
    ->Args({1080, 1920, 2, 10, 1, 2})
    ->Args({1080, 1920, 4, 10, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Spawns into the scene the effects of a moment in which the first `bumps` units of the
// squad each bump a hazard, a coin is taken for every third of them, and, with all fifteen,
// a wall falls too. They stay as spawned, since drawing does not step the game.
void spawnBusyMoment(platform::Engine& engine, int bumps) {
    platform::Scene& scene = *engine.scene();
    auto* manager = scene.find("PlayerManager")->getComponent<game::PlayerManager>();
    int n = 0;
    for (const auto& ref : manager->Players()) {
        const game::Player* unit = ref.get();
        if (!unit || n >= bumps) continue;
        const platform::Vec3 at = unit->transform().position();
        platform::GameObject& hazard = scene.createObject("BenchHazard");
        hazard.transform().setPosition(at + platform::Vec3(0.0f, 0.0f, 1.0f));
        scene.createObject("Body", &hazard.transform());
        game::feedback::bump(scene, at, 9, hazard.transform(), 11, true);
        if (n % 3 == 0) game::feedback::coinTaken(scene, at + platform::Vec3(0.0f, 0.0f, 2.0f), 60);
        ++n;
    }
    if (bumps >= 15) {
        game::feedback::fall(scene, manager->Players().front()->transform().position() + platform::Vec3(0, 0, 3), true);
    }
}

// Argument: how many units bump at once (0: none, the frame without effects; 5: a row;
// 15: the whole squad in the same frame, with a wall's fall), at 1080x1920 with two
// rasteriser threads. Each count has a scene of its own, so the other figures stay clean.
void BM_RenderFrameEffects(benchmark::State& state) {
    const int bumps = static_cast<int>(state.range(0));
    bench::RunScene& s = scene(bumps == 0 ? 1 : -bumps, 1080, 1920);
    if (!prepared(state, s)) return;
    static std::map<int, bool> spawned;
    if (bumps > 0 && !spawned[bumps]) {
        spawnBusyMoment(s.engine(), bumps);
        spawned[bumps] = true;
    }
    useRasteriser(2);
    drawFrames(state, s.engine());
}
BENCHMARK(BM_RenderFrameEffects)->ArgName("bumps")->Arg(0)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string screenshotFile() {
    return (std::filesystem::temp_directory_path() / ("ms-bench-shot-" + std::to_string(::getpid()) + ".png")).string();
}

// Arg 1: every picture is the first of a fresh GL driver and context; 0: the context stays.
void BM_Screenshot(benchmark::State& state) {
    const bool first = state.range(0) != 0;
    bench::RunScene& s = scene(1, 720, 1280);
    if (!prepared(state, s)) return;
    useRasteriser(2);
    const std::string file = screenshotFile();
    std::string error;
    if (!platform::renderScreenshot(s.engine(), file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            for (auto& [factor, other] : scenes()) platform::closeOffscreen(other->engine());
            platform::closeOffscreen(s.engine(), true);
            state.ResumeTiming();
        }
        platform::renderScreenshot(s.engine(), file, error);
    }
    state.counters["png_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    std::filesystem::remove(file);
}
BENCHMARK(BM_Screenshot)->ArgName("first")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
