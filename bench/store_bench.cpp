// What saving costs the player, with the real file store on a real folder:
//
// BM_SaveFrameMainThread: the main thread's part of a frame that saves: the three writes a
// collected coin makes (the pickup's flag, the wallet, the level's money) and the frame's
// end, which hands the keys of a real save to the writer thread. The scene is empty, so the
// frame is the store's work and nothing else; the folder is under $TMPDIR (else /tmp).
//
// BM_Bot32Levels: the bot playing 32 levels of the real game with its data folder on /tmp
// and on /dev/shm (memory), as `merge-squad bot --levels 32 --data-dir DIR` does; the ratio
// of the two is what the disk costs a session. Its counter counts the durable writes per level.
#include <benchmark/benchmark.h>
#include <sys/statfs.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>

#include "game/app/saved_keys.hpp"
#include "support/bot_session.hpp"
#include "support/fresh_folder.hpp"
#include "driver/driver.hpp"
#include "platform/app/steppable_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/file_pref_store.hpp"

namespace {
using namespace tz::quarn;
namespace fs = std::filesystem;

constexpr int kBotLevels = 32;

using bench::diskTemp;
using bench::freshFolder;

// Plays `levels` levels with the bot on a driver over `host`; returns the durable writes.
std::uint64_t playBot(const platform::HostConfig& host, int levels, std::map<std::string, std::int32_t>* save) {
    tools::Driver driver(host);
    bench::playBotLevels(driver, levels);
    auto& store = driver.engine().get<platform::PrefStore>();
    store.flush();
    if (save) *save = store.all();
    auto* file = dynamic_cast<platform::FilePrefStore*>(&store);
    return file ? file->durableWrites() : 0;
}

void BM_SaveFrameMainThread(benchmark::State& state) {
    std::map<std::string, std::int32_t> save;
    playBot(platform::HostConfig{}, 3, &save);  // the keys a player's save has after a few levels
    const fs::path dir = freshFolder(diskTemp(), "ms-bench-save");
    {
        platform::Engine engine;
        engine.scenes().add("Empty", [](platform::Scene&) {});
        engine.loadNow("Empty");
        auto& store = engine.install<platform::PrefStore>(
            std::make_unique<platform::FilePrefStore>(dir.string(), engine.log()));
        for (const auto& [key, value] : save) store.setInt(key, value);
        engine.frame(platform::SteppableHost::kFrameSeconds);
        std::int32_t money = store.getInt(tz::quarn::game::saved_keys::kTotalMoney);
        int pickup = 0;
        for (auto _ : state) {
            store.setInt(tz::quarn::game::saved_keys::collectMoney(pickup++ % 10), 1);
            store.setInt(tz::quarn::game::saved_keys::kTotalMoney, money += 10);
            store.setInt(tz::quarn::game::saved_keys::kMoney, money);
            engine.frame(platform::SteppableHost::kFrameSeconds);
        }
        store.flush();
        state.counters["durable_writes"] =
            static_cast<double>(dynamic_cast<platform::FilePrefStore&>(store).durableWrites());
        state.counters["keys"] = static_cast<double>(store.all().size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFrameMainThread)->Unit(benchmark::kMicrosecond);

void BM_Bot32Levels(benchmark::State& state, const char* root) {
    if (!fs::is_directory(root)) {
        state.SkipWithError((std::string(root) + " is not a folder here").c_str());
        return;
    }
    std::uint64_t writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = freshFolder(root, "ms-bench-bot");
        state.ResumeTiming();
        platform::HostConfig host;
        host.dataDir = dir.string();
        writes += playBot(host, kBotLevels, nullptr);
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["writes_per_level"] =
        static_cast<double>(writes) / static_cast<double>(state.iterations() * kBotLevels);
    struct statfs fsInfo {};
    constexpr long kTmpfs = 0x01021994;
    state.counters["on_tmpfs"] = statfs(root, &fsInfo) == 0 && static_cast<long>(fsInfo.f_type) == kTmpfs ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_Bot32Levels, tmp, "/tmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Bot32Levels, shm, "/dev/shm")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
