/*
 * Runs the registered benchmarks and then prints a table that sets their figures against budgets
 * or against each other. The reporter stores one set of figures per full benchmark name while the
 * console output goes on, and printTable looks the names up once the runs are over. The web rows
 * come from elsewhere: file sizes in the published folder and a JSON file of browser measurements.
 * Whatever is absent travels as an empty optional and ends as a dash in its row, so a filtered run
 * still prints the whole table.
 */
#include "ratio_table.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tz::quarn::bench {

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kWebBudgetBytes = 200.0 * 1024.0;
constexpr double kWebFirstFrameBudgetMs = 350.0;
constexpr double kWebRepeatFrameBudgetMs = 200.0;
constexpr double kWebThrottledFrameBudgetMs = 450.0;
// In milliseconds like the other time budgets, so 0.020 is the 20 us named in the table.
constexpr double kSaveFrameBudgetMs = 0.020;
// A level of the soak in the release build: the sanitizer build runs about ten times slower,
// so this keeps the stress stage's 300 levels within about five minutes of a CI core.
constexpr double kSoakLevelBudgetMs = 100.0;
// A share of one core, not a time: 0.05 is 5 %.
constexpr double kWebIdleMainThreadBudget = 0.05;

// Keeps every benchmark's figures while the console shows them as usual. Of repeated runs
// it keeps the fastest: on a shared machine other work only ever adds time, so the least
// disturbed run is the truest, and both sides of a ratio are taken the same way.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    // The library calls this repeatedly during a run, so the results are merged into the map
    // across calls rather than rebuilt.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Failed runs have no usable time, and aggregates such as a mean or a standard
            // deviation are not runs. Stored here, a small deviation would pass for the fastest
            // time.
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            Figures f;
            // The adjusted time is per iteration, in the unit the benchmark was registered with.
            // Converting at once lets printTable compare benchmarks of different units: 250 in
            // microseconds is stored as 0.25.
            f.ms = r.GetAdjustedRealTime() * toMs(r.time_unit);
            // Rates and inversions have been worked out by the time a run is reported, so the
            // plain value is the final figure.
            for (const auto& [name, counter] : r.counters) f.counters[name] = counter.value;
            auto it = results.find(r.benchmark_name());
            // Time and counters are replaced together, so they come from the same run: times of
            // 12, 9 and 11 ms leave 9 ms and the counters of that second run. The key is the full
            // name, with arguments and suffixes.
            if (it == results.end() || f.ms < it->second.ms) results[r.benchmark_name()] = f;
        }
        // Passes on the whole batch, failed runs and aggregates included, since the console output
        // comes from the base class.
        ConsoleReporter::ReportRuns(runs);
    }

    struct Figures {
        double ms = 0;
        std::map<std::string, double> counters;
    };
    // Filled during the run and read by printTable afterwards. A benchmark that was filtered out
    // or only failed has no entry.
    std::map<std::string, Figures> results;

private:
    static double toMs(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1.0;
            case benchmark::kSecond: return 1e3;
        }
        // Reached only by a value outside the four units; it keeps a return on every path.
        return 1.0;
    }
};

// Empty only when the file can't be opened. A file of no bytes gives an empty string, which the
// callers then turn down for lack of the marker or of valid JSON.
std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// As tools/web/measure.mjs: MS_WEB_DIR, else build/web under the folder make runs in.
std::filesystem::path webDir() {
    const char* env = std::getenv("MS_WEB_DIR");
    return env && *env ? env : "build/web";
}

// What a first visit downloads from the published page, as its server sends it to today's
// browsers (brotli) and to the others (gzip): index.html, the service worker and the files
// the page fetches to play ("visit"; the worker keeps the home screen's icons besides),
// each once (the precompressed copy where the publish made one).
struct WebTransfer {
    double brotli = 0;
    double gzip = 0;
};

// All or nothing: a missing worker, an unreadable list or one listed file that is absent gives no
// result, because a partial sum would look like a smaller download.
std::optional<WebTransfer> webFirstVisit() {
    const std::filesystem::path dir = webDir();
    // The publish writes the worker's file list on one line: const BUILD = {...};
    std::optional<std::string> worker = readText(dir / "sw.js");
    const std::string marker = "const BUILD = ";
    // A missing worker and a missing marker both become npos here, and the next line passes npos
    // on without touching the optional. One test of the end then covers every failure.
    const std::size_t at = worker ? worker->find(marker) : std::string::npos;
    const std::size_t end = at == std::string::npos ? at : worker->find(";\n", at);
    if (end == std::string::npos) return std::nullopt;
    // The text between the marker and the semicolon is the JSON. The marker has 14 characters, so
    // if it starts at 100 and the semicolon is at 150, the 36 characters from 114 are parsed. The
    // false turns exceptions off: bad JSON gives a discarded value, which fails the object test
    // below.
    nlohmann::json build = nlohmann::json::parse(worker->substr(at + marker.size(), end - at - marker.size()), nullptr, false);
    // The object test must come first, since indexing an array or a string by key throws. On an
    // object that isn't const, indexing a missing key adds a null, which then fails the array
    // test.
    if (!build.is_object() || !build["files"].is_array()) return std::nullopt;
    // These two are added by hand, so the list must not name them as well: a name that appears
    // twice is summed twice.
    std::vector<std::string> names = {"index.html", "sw.js"};
    // Without a "visit" list every entry of "files" is counted. "files" has to be an array in
    // either case, as tested above.
    for (const auto& name : build[build["visit"].is_array() ? "visit" : "files"]) {
        if (name.is_string()) names.push_back(name.get<std::string>());
    }
    WebTransfer total;
    std::error_code ec;
    for (const std::string& name : names) {
        const auto raw = std::filesystem::file_size(dir / name, ec);
        // The plain file must exist even where compressed copies do, as its size is the fallback
        // for both sums.
        if (ec) return std::nullopt;
        const auto br = std::filesystem::file_size(dir / (name + ".br"), ec);
        // Each size call sets the error code afresh, so a missing copy affects its own sum only. A
        // file of 100 KB with a 30 KB .br and no .gz adds 30 KB to brotli and 100 KB to gzip.
        total.brotli += static_cast<double>(ec ? raw : br);
        const auto gz = std::filesystem::file_size(dir / (name + ".gz"), ec);
        total.gzip += static_cast<double>(ec ? raw : gz);
    }
    return total;
}

// The page's first-frame figures from the last make web-measure (a browser measures them).
std::optional<nlohmann::json> webMeasure() {
    // The figures lie beside the web folder, not in it: build/web leads to
    // build/web-build/web-measure.json.
    std::optional<std::string> text = readText(webDir().parent_path() / "web-build" / "web-measure.json");
    if (!text) return std::nullopt;
    nlohmann::json figures = nlohmann::json::parse(*text, nullptr, false);
    // Promises the caller an object, so that its lookups by key can't throw on the top level.
    if (!figures.is_object()) return std::nullopt;
    return figures;
}

std::string millis(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

// Takes milliseconds, as millis does, and scales them itself: 0.0125 gives "12.50 us". It is for
// times that two decimals of a millisecond would round away.
std::string micros(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f us", ms * 1000.0);
    return text;
}

// Builds the rows in the order they are printed. In most rows the value is measured over budget,
// so below 1 is within it; others hold a plain count, a speed or one benchmark over another, as
// the label says. When an input is absent the ratio stays empty, and the last column usually tells
// what has to be run.
void printTable(const CapturingReporter& reporter) {
    const auto& r = reporter.results;
    // The name must match in full, including what the library appends: "/real_time" or
    // "/manual_time" for the clock used and "/iterations:1" for a fixed count. Changing a
    // benchmark's registration therefore means changing its name here, or its row turns into a
    // dash.
    auto ms = [&](const std::string& name) -> std::optional<double> {
        auto it = r.find(name);
        return it == r.end() ? std::nullopt : std::optional<double>(it->second.ms);
    };
    // A benchmark that didn't run and one that lacks this counter look the same to the caller.
    auto counter = [&](const std::string& name, const std::string& key) -> std::optional<double> {
        auto it = r.find(name);
        if (it == r.end()) return std::nullopt;
        auto c = it->second.counters.find(key);
        return c == it->second.counters.end() ? std::nullopt : std::optional<double>(c->second);
    };
    // The label is padded to 50 characters but never cut, so a longer one pushes the other columns
    // of its row to the right.
    struct Row {
        const char* what;
        std::optional<double> ratio;
        std::string basis;
    };
    std::vector<Row> rows;
    // A run frame as its budget is set: a full board of 15 units against the level's hazards.
    auto frame = ms("BM_RunFrameRunning");
    rows.push_back({"run frame, 15 units / 16.7 ms budget", frame ? std::optional(*frame / kFrameBudgetMs) : std::nullopt,
                    frame ? millis(*frame) : "BM_RunFrameRunning not run"});
    // The fixed-step loop every host runs around the same frames: 1.00 is nothing measurable.
    auto looped = ms("BM_RunFrameRunningThroughLoop");
    // The ratio needs both runs, while the text needs only the looped one: with the direct run
    // filtered out, the row shows a time beside a dash.
    rows.push_back({"run frame through the fixed-step loop / direct",
                    frame && looped ? std::optional(*looped / *frame) : std::nullopt,
                    looped ? micros(*looped) + ", BM_RunFrameRunningThroughLoop" : "BM_RunFrameRunningThroughLoop not run"});
    auto speed = counter("BM_GameWholeLevel/real_time", "sim_seconds");
    rows.push_back({"simulated s / wall s, whole level", speed, "BM_GameWholeLevel"});
    auto small = ms("BM_PhysicsStep/200");
    auto large = ms("BM_PhysicsStep/2000");
    // Shows how the step's cost scales: 10 would be growth in line with the number of colliders,
    // and 100 would be quadratic.
    rows.push_back({"physics 2,000 / 200 colliders", small && large ? std::optional(*large / *small) : std::nullopt,
                    "BM_PhysicsStep (ten times the colliders)"});
    auto reload = ms("BM_GameSceneReload");
    rows.push_back({"scene reload / 16.7 ms budget", reload ? std::optional(*reload / kFrameBudgetMs) : std::nullopt,
                    reload ? millis(*reload) : "BM_GameSceneReload not run"});
    rows.push_back({"heap allocations / run frame, 15 units", counter("BM_RunFrameRunning", "allocs_per_frame"),
                    "BM_RunFrameRunning"});
    rows.push_back({"heap allocations / frame, whole runs of 15", counter("BM_RunFrameWholeRun", "allocs_per_frame"),
                    "BM_RunFrameWholeRun (fights, falls, level end)"});
    rows.push_back({"heap allocations / run frame, one unit", counter("BM_GameRunFrame", "allocs_per_frame"),
                    "BM_GameRunFrame"});
    // The real run scene (15 units, template 12) drawn by the GL ES 2 renderer on llvmpipe.
    auto mainThread = ms("BM_RenderMainThread/raster:1/manual_time");
    // What the scene hands the GPU, which the main thread's share grows with.
    auto drawn = [&](const std::string& name) {
        auto triangles = counter(name, "triangles");
        auto calls = counter(name, "draw_calls");
        // An empty string lets the caller append the result unconditionally; the detail simply
        // drops out when either counter is absent.
        if (!triangles || !calls) return std::string();
        char text[64];
        std::snprintf(text, sizeof text, ", %.0f triangles in %.0f draw calls", *triangles, *calls);
        return std::string(text);
    };
    rows.push_back({"render main thread / 16.7 ms (budget 0.036)",
                    mainThread ? std::optional(*mainThread / kFrameBudgetMs) : std::nullopt,
                    mainThread ? millis(*mainThread) + ", build + submit, llvmpipe's set-up on this thread" +
                                     drawn("BM_RenderMainThread/raster:1/manual_time")
                               : "BM_RenderMainThread not run or no GL"});
    auto noRaster = ms("BM_RenderMainThread/raster:0/manual_time");
    rows.push_back({"render main thread, rasteriser off / 16.7 ms",
                    noRaster ? std::optional(*noRaster / kFrameBudgetMs) : std::nullopt,
                    noRaster ? millis(*noRaster) + ", LP_NO_RAST: build, GL calls, vertex stage"
                             : "BM_RenderMainThread not run or no GL"});
    auto build = ms("BM_RenderBuild");
    rows.push_back({"render draw-state build / 16.7 ms", build ? std::optional(*build / kFrameBudgetMs) : std::nullopt,
                    build ? millis(*build) + ", BM_RenderBuild (no GL)" : "BM_RenderBuild not run"});
    // The args are the middle of the benchmark's name and must match its registration letter for
    // letter. The budget appears only in the text, while the ratio is taken against the 16.7 ms
    // frame: 4 ms in a row with a budget of 5 prints 0.24, not 0.8.
    struct RenderRow {
        const char* what;
        const char* args;
        double budgetMs;
    };
    // Multisampled (four samples a pixel) as the window and the page draw, unless said.
    const RenderRow renderRows[] = {
        {"render 720x1280, 1 thread / 16.7 ms", "w:720/h:1280/threads:1/enemies:1/msaa:1/dpr:2", 5.0},
        {"render 720x1280, 2 threads / 16.7 ms", "w:720/h:1280/threads:2/enemies:1/msaa:1/dpr:2", 5.0},
        {"render 720x1280, 4 threads / 16.7 ms", "w:720/h:1280/threads:4/enemies:1/msaa:1/dpr:2", 5.0},
        {"render 1080x1920, 1 thread / 16.7 ms", "w:1080/h:1920/threads:1/enemies:1/msaa:1/dpr:2", 8.0},
        {"render 1080x1920, 2 threads / 16.7 ms", "w:1080/h:1920/threads:2/enemies:1/msaa:1/dpr:2", 8.0},
        {"render 1080x1920, 2 threads, no MSAA / 16.7", "w:1080/h:1920/threads:2/enemies:1/msaa:0/dpr:2", 7.0},
        {"render 1080x1920 at 3 px/pt, 2 threads / 16.7", "w:1080/h:1920/threads:2/enemies:1/msaa:1/dpr:3", 8.0},
        {"render 1080x1920 at 3 px/pt, no MSAA / 16.7", "w:1080/h:1920/threads:2/enemies:1/msaa:0/dpr:3", 7.0},
        {"render 1080x1920, 4 threads / 16.7 ms", "w:1080/h:1920/threads:4/enemies:1/msaa:1/dpr:2", 8.0},
        {"render 1080x1920 10x enemies, 1 thread / 16.7", "w:1080/h:1920/threads:1/enemies:10/msaa:1/dpr:2", 11.0},
        {"render 1080x1920 10x enemies, 2 threads / 16.7", "w:1080/h:1920/threads:2/enemies:10/msaa:1/dpr:2", 11.0},
        {"render 1080x1920 10x enemies, 4 threads / 16.7", "w:1080/h:1920/threads:4/enemies:10/msaa:1/dpr:2", 11.0},
    };
    for (const RenderRow& row : renderRows) {
        const std::string name = std::string("BM_RenderFrame/") + row.args + "/real_time";
        auto t = ms(name);
        auto raster = counter(name, "raster_cpu_ms");
        // An absent counter and a zero one both leave this part out of the text.
        const std::string rasterCpu = raster && *raster > 0.0 ? ", rasteriser threads " + millis(*raster) + " CPU" : "";
        rows.push_back({row.what, t ? std::optional(*t / kFrameBudgetMs) : std::nullopt,
                        t ? millis(*t) + " (2-thread budget " + millis(row.budgetMs) + ")" + rasterCpu
                          : "BM_RenderFrame not run or no GL"});
    }
    // What the four samples a pixel cost the frame, against the same frame without them.
    auto withSamples = ms("BM_RenderFrame/w:1080/h:1920/threads:2/enemies:1/msaa:1/dpr:2/real_time");
    auto withoutSamples = ms("BM_RenderFrame/w:1080/h:1920/threads:2/enemies:1/msaa:0/dpr:2/real_time");
    // The same pair gives a ratio and a difference: 6 ms with samples and 5 ms without print 1.2
    // and "+1.00 ms".
    rows.push_back({"render 1080x1920, 2 threads, MSAA / none",
                    withSamples && withoutSamples ? std::optional(*withSamples / *withoutSamples) : std::nullopt,
                    withSamples && withoutSamples ? "+" + millis(*withSamples - *withoutSamples) + " for four samples a pixel"
                                                  : "BM_RenderFrame not run or no GL"});
    auto calls = counter("BM_RenderFrame/w:720/h:1280/threads:2/enemies:1/msaa:1/dpr:2/real_time", "draw_calls");
    rows.push_back({"draw calls, real run scene", calls, "BM_RenderFrame (one per mesh in use, one per run of quads)"});
    auto triangles = counter("BM_RenderFrame/w:720/h:1280/threads:2/enemies:1/msaa:1/dpr:2/real_time", "triangles");
    rows.push_back({"triangles, real run scene", triangles, "BM_RenderFrame"});
    auto crowdTriangles = counter("BM_RenderFrame/w:1080/h:1920/threads:2/enemies:10/msaa:1/dpr:2/real_time", "triangles");
    rows.push_back({"triangles, 10x enemies", crowdTriangles, "BM_RenderFrame"});
    // What the effects of a moment add to the whole frame (1080x1920, two threads).
    auto calm = ms("BM_RenderFrameEffects/bumps:0/real_time");
    // The second string is the benchmark's argument, kept as text because it is pasted into the
    // name.
    const std::pair<const char*, const char*> effectRows[] = {{"effects, a row of 5 bumping / none", "5"},
                                                              {"effects, all 15 bumping + wall / none", "15"}};
    for (const auto& [what, bumps] : effectRows) {
        auto busy = ms(std::string("BM_RenderFrameEffects/bumps:") + bumps + "/real_time");
        rows.push_back({what, busy && calm ? std::optional(*busy / *calm) : std::nullopt,
                        busy && calm ? millis(*busy) + " against " + millis(*calm) + " (1080x1920, 2 threads)"
                                     : "BM_RenderFrameEffects not run or no GL"});
    }
    rows.push_back({"heap allocations / render frame", counter("BM_RenderMainThread/raster:1/manual_time", "allocs_per_frame"),
                    "BM_RenderMainThread"});
    auto shot = ms("BM_Screenshot/first:0/real_time");
    rows.push_back({"screenshot 720x1280 / 16.7 ms (budget 0.9)", shot ? std::optional(*shot / kFrameBudgetMs) : std::nullopt,
                    shot ? millis(*shot) + ", render + readback + PNG, context kept" : "BM_Screenshot not run or no GL"});
    auto firstShot = ms("BM_Screenshot/first:1/real_time");
    rows.push_back({"first screenshot / 16.7 ms (budget 5.4)",
                    firstShot ? std::optional(*firstShot / kFrameBudgetMs) : std::nullopt,
                    firstShot ? millis(*firstShot) + ", GL driver and context started too" : "BM_Screenshot not run or no GL"});
    auto save = ms("BM_SaveFrameMainThread");
    // Both sides are in milliseconds although the label speaks of microseconds: 8 us is 0.008 /
    // 0.020 = 0.4.
    rows.push_back({"save frame, main thread / 20 us budget", save ? std::optional(*save / kSaveFrameBudgetMs) : std::nullopt,
                    save ? micros(*save) + ", real file store, folder on $TMPDIR or /tmp" : "BM_SaveFrameMainThread not run"});
    auto botDisk = ms("BM_Bot32Levels/tmp/real_time");
    auto botMemory = ms("BM_Bot32Levels/shm/real_time");
    // If /tmp is itself in memory, the two runs use the same kind of storage and the ratio says
    // nothing about a disk. The on_tmpfs counter adds a note for that case, and a missing counter
    // counts as no.
    rows.push_back({"bot 32 levels, data on /tmp / on /dev/shm",
                    botDisk && botMemory ? std::optional(*botDisk / *botMemory) : std::nullopt,
                    botDisk && botMemory ? millis(*botDisk) + " on /tmp, " + millis(*botMemory) + " on /dev/shm" +
                                               (counter("BM_Bot32Levels/tmp/real_time", "on_tmpfs").value_or(0) > 0
                                                    ? " (/tmp is tmpfs here)"
                                                    : "")
                                         : "BM_Bot32Levels not run"});
    rows.push_back({"durable writes / level, bot on /tmp", counter("BM_Bot32Levels/tmp/real_time", "writes_per_level"),
                    "BM_Bot32Levels (budget 6)"});
    // The time per level comes from the counter, not from ms(), which would give the time of a
    // whole iteration of 60 levels. If those take 6 s, the counter holds 0.06, the rate is 0.01
    // per second, and its inverse is 100 ms a level, exactly the budget.
    auto soak = counter("BM_SoakLevels/iterations:1/real_time", "ms_per_level");
    auto soakSpeed = counter("BM_SoakLevels/iterations:1/real_time", "game_s_per_wall_s");
    rows.push_back({"soak, a level of the bot's session / 100 ms budget",
                    soak ? std::optional(*soak / kSoakLevelBudgetMs) : std::nullopt,
                    soak && soakSpeed ? millis(*soak) + " a level, " + std::to_string(static_cast<long>(*soakSpeed)) +
                                            " game s / wall s, BM_SoakLevels (levels 101 to 160, data on /tmp)"
                                      : "BM_SoakLevels not run"});
    auto replay = counter("BM_Replay32Levels/real_time", "game_s_per_wall_s");
    auto replayed = counter("BM_Replay32Levels/real_time", "game_s");
    // The value here is the speed itself, so for this row higher is better and the budget is a
    // minimum.
    rows.push_back({"replay 32 levels, game s / wall s (budget 1000)", replay,
                    replayed ? "BM_Replay32Levels, " + std::to_string(static_cast<long>(*replayed)) +
                                   " s of play by the bot, merge-squad replay"
                             : "BM_Replay32Levels not run"});
    auto strip = ms("BM_ReplayStrip32Levels/iterations:1/real_time");
    auto stripPictures = counter("BM_ReplayStrip32Levels/iterations:1/real_time", "pictures");
    // The budget of 20 s is written in milliseconds, the unit ms() returns.
    rows.push_back({"strip of 32 levels, --every 1 / 20 s budget", strip ? std::optional(*strip / 20000.0) : std::nullopt,
                    strip && stripPictures ? millis(*strip) + ", " + std::to_string(static_cast<long>(*stripPictures)) +
                                                 " files, merge-squad replay --pictures"
                                           : "BM_ReplayStrip32Levels not run or no GL"});
    auto watched = counter("BM_WatchReplayAt8x/real_time", "steps_per_s");
    // Needed over achieved, so that below 1 is within budget as in the other budget rows: 960
    // steps a second give 0.5. Zero steps would make the ratio infinite, so the value becomes a
    // dash while the text still shows the 0.
    rows.push_back({"watching at 8x: 480 steps / s needed / steps drawn (budget 1)",
                    watched && *watched > 0 ? std::optional(480.0 / *watched) : std::nullopt,
                    watched ? std::to_string(static_cast<long>(*watched)) + " steps/s, 8 steps a drawn frame, the window's watch"
                            : "BM_WatchReplayAt8x not run or no GL"});
    auto check = ms("BM_LevelCheckShipped/real_time");
    rows.push_back({"level check, 16 shipped templates / 2 s budget", check ? std::optional(*check / 2000.0) : std::nullopt,
                    check ? millis(*check) + ", every core" : "BM_LevelCheckShipped not run"});
    auto map = ms("BM_LevelMapAfterFirst/real_time");
    rows.push_back({"level map after the first / 100 ms budget", map ? std::optional(*map / 100.0) : std::nullopt,
                    map ? millis(*map) + ", default size, PNG written" : "BM_LevelMapAfterFirst not run or no GL"});
    auto web = webFirstVisit();
    // A KB is 1024 bytes in the budget and in the text alike: 153,600 bytes give 0.75 and "150
    // KB". The cast drops the fraction, so the ratio is the more exact of the two.
    rows.push_back({"web first visit, brotli / 200 KB budget", web ? std::optional(web->brotli / kWebBudgetBytes) : std::nullopt,
                    web ? std::to_string(static_cast<long>(web->brotli / 1024)) + " KB brotli, " +
                              std::to_string(static_cast<long>(web->gzip / 1024)) + " KB gzip"
                        : "no build/web (make web-build)"});
    // Must not be const: the lookups below rely on indexing that adds a null for a missing key,
    // which nlohmann::json doesn't do on a const object.
    auto measured = webMeasure();
    auto figure = [&](const char* key) -> std::optional<double> {
        // With no measurements the first test stops the lookup. A missing key or a value that
        // isn't a number also comes back empty.
        if (!measured || !(*measured)[key].is_number()) return std::nullopt;
        return (*measured)[key].get<double>();
    };
    struct WebFrameRow {
        const char* what;
        const char* key;
        const char* throttledKey;
        double budgetMs;
    };
    const WebFrameRow webFrameRows[] = {
        {"web first frame, first visit / 350 ms", "firstVisitMs", "firstVisit4xMs", kWebFirstFrameBudgetMs},
        {"web first frame, repeat visit / 200 ms", "repeatVisitMs", "repeatVisit4xMs", kWebRepeatFrameBudgetMs},
    };
    for (const WebFrameRow& row : webFrameRows) {
        auto firstFrame = figure(row.key);
        // Optional in the text: a file without the throttled figure still gives the row its ratio
        // and time.
        auto throttled = figure(row.throttledKey);
        rows.push_back({row.what, firstFrame ? std::optional(*firstFrame / row.budgetMs) : std::nullopt,
                        firstFrame ? millis(*firstFrame) +
                                         (throttled ? ", " + millis(*throttled) + " at 4x CPU" : std::string()) +
                                         " (make web-measure)"
                                   : "no figures (make web-measure)"});
    }
    // The first-visit row above quotes this same figure in its text; here it gets a row and a
    // budget of its own.
    auto throttledFirstVisit = figure("firstVisit4xMs");
    rows.push_back({"web first frame, first visit at 4x CPU / 450 ms",
                    throttledFirstVisit ? std::optional(*throttledFirstVisit / kWebThrottledFrameBudgetMs) : std::nullopt,
                    throttledFirstVisit ? millis(*throttledFirstVisit) + " (make web-measure)" : "no figures (make web-measure)"});
    // The auditor's scores (0 to 100), each against the least it should be.
    struct ScoreRow {
        const char* what;
        const char* key;
        double least;
    };
    const ScoreRow scoreRows[] = {
        {"lighthouse mobile performance, 90 / score", "performance", 90.0},
        {"lighthouse accessibility, 100 / score", "accessibility", 100.0},
        {"lighthouse best practices, 100 / score", "best-practices", 100.0},
        {"lighthouse SEO, 100 / score", "seo", 100.0},
    };
    // Higher scores are better, so the ratio is turned round: against a least score of 90, a score
    // of 80 gives 1.125, over the limit, and 95 gives about 0.95.
    for (const ScoreRow& row : scoreRows) {
        std::optional<double> score;
        // The order matters: a missing "lighthouse" comes back as null and ends the test before
        // anything is looked up inside it, and a value of another type would throw if indexed by
        // key.
        if (measured && (*measured)["lighthouse"].is_object() && (*measured)["lighthouse"][row.key].is_number()) {
            score = (*measured)["lighthouse"][row.key].get<double>();
        }
        // A score of 0 can't be divided by, so it shows a dash, with "score 0" in the text to tell
        // it from a missing figure.
        rows.push_back({row.what, score && *score > 0 ? std::optional(row.least / *score) : std::nullopt,
                        score ? "score " + std::to_string(static_cast<long>(*score)) + " (make web-measure)"
                              : "no figures (make web-measure)"});
    }

    // The idle board in the page (390x844 at three device pixels per point), as shares of a core.
    auto idleMain = figure("idleMainThreadShare");
    auto idleGpu = figure("idleGpuProcessShare");
    // The figure is a fraction of a core: 0.02 gives a ratio of 0.4. For the text it becomes
    // "2.000000", cut to its first four characters, "2.00".
    rows.push_back({"web idle board, main thread / 5 % of a core",
                    idleMain ? std::optional(*idleMain / kWebIdleMainThreadBudget) : std::nullopt,
                    idleMain ? std::to_string(*idleMain * 100.0).substr(0, 4) + " % of a core (make web-measure)"
                             : "no figures (make web-measure)"});
    // There is no budget here: the share is printed as it is, so 1 means one full core.
    rows.push_back({"web idle board, GPU process, cores", idleGpu,
                    idleGpu ? "software GL in the browser's GPU process (make web-measure)" : "no figures (make web-measure)"});

    // The header's widths must stay the same as those of the two row formats below, or the columns
    // no longer line up.
    std::printf("\n%-50s %10s   %s\n", "ratio", "value", "from");
    for (const Row& row : rows) {
        // Four significant digits suit small ratios and counts alike, though from 10,000 up the
        // value turns to exponent form: 12000 prints as 1.2e+04.
        if (row.ratio) std::printf("%-50s %10.4g   %s\n", row.what, *row.ratio, row.basis.c_str());
        else std::printf("%-50s %10s   %s\n", row.what, "-", row.basis.c_str());
    }
}

}  // namespace

// Initialize takes the library's own flags out of the arguments, so whatever is left over is a
// mistake and ends the program with 1 before anything runs. The table has to come after the run,
// when the reporter holds its figures. Failed or filtered benchmarks don't change the exit code of
// 0.
int runBenchmarksWithRatioTable(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(reporter);
    return 0;
}

}  // namespace tz::quarn::bench
