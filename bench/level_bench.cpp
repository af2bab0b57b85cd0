// The level designer's tools as a designer runs them: the check of every shipped template
// (files side by side, the bot playing each), and a map drawn after the first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "level/level_main.hpp"
#include "level/level_map.hpp"
#include "level/level_verdict.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/net/asset_folder.hpp"

namespace {

using namespace tz::quarn;

// Paths of templates 1 to 16 under the asset folder. The two-digit padding gives Level_03 for 3
// and Level_16 for 16; the longest name is 21 characters and its terminator, within the 32-byte
// buffer.
std::vector<std::string> shippedTemplates() {
    std::vector<std::string> files;
    for (int i = 1; i <= 16; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/Levels/Level_%02d.json", i);
        files.push_back(platform::assetFolder() + name);
    }
    return files;
}

void BM_LevelCheckShipped(benchmark::State& state) {
    std::string source, error;
    // The balance is read once, ahead of the loop, so the timed part holds only the judging.
    const auto balance = tools::level::toolBalance("", source, error);
    if (!balance) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> files = shippedTemplates();
    for (auto _ : state) {
        // hardware_concurrency may return 0 when the count is unknown; the max then still asks for
        // one thread.
        auto verdicts = tools::level::judgeFiles(files, *balance, 1, std::max(1u, std::thread::hardware_concurrency()));
        for (const auto& v : verdicts) {
            // A level that does not pass turns the result into an error naming its file.
            if (!v.passes()) state.SkipWithError(("not won: " + v.file).c_str());
        }
        benchmark::DoNotOptimize(verdicts);
    }
}
// Wall time, since the calling thread's CPU time would leave out work done on other threads.
BENCHMARK(BM_LevelCheckShipped)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelMapAfterFirst(benchmark::State& state) {
    std::string reason;
    if (!platform::offscreenAvailable(reason)) {
        state.SkipWithError(("no offscreen GL: " + reason).c_str());
        return;
    }
    std::vector<game::LevelTemplate> levels;
    // Templates are parsed before timing starts; one that cannot be read is left out.
    for (const std::string& file : shippedTemplates()) {
        if (auto t = tools::level::readTemplateFile(file, reason)) levels.push_back(*t);
    }
    const std::string out = (std::filesystem::temp_directory_path() / "ms_bench_level_map.png").string();
    tools::level::LevelMapper mapper(game::Balance{});
    // Drawn outside the loop, so one-time start costs are not counted; the loop reuses this
    // mapper.
    mapper.writePng(levels.front(), 1, tools::level::defaultMapSize(levels.front()), out, reason);  // the first
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the templates: with 16 loaded, the seventeenth iteration draws index 0
        // again. Each picture overwrites the same file.
        const game::LevelTemplate& level = levels[i++ % levels.size()];
        if (!mapper.writePng(level, 1, tools::level::defaultMapSize(level), out, reason)) state.SkipWithError(reason.c_str());
    }
    std::filesystem::remove(out);
}
BENCHMARK(BM_LevelMapAfterFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
