// The store's writer thread under a disk that stalls: the frames go on, the newest state is
// what lands, and a flush point waits no longer than it is allowed to.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/engine.hpp"
#include "platform/store/file_pref_store.hpp"
#include "platform/store/fresh_folder.hpp"
#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {
namespace {

using namespace std::chrono_literals;
using testing::FreshFolder;
using Values = std::map<std::string, std::int32_t>;

// A disk that holds every write until the test lets it go. A write still held after the
// guard time goes through anyway, so that a fault shows as a failed check, not a hang.
class StuckDisk {
public:
    void write() {
        std::unique_lock lock(mutex_);
        ++writesStarted_;
        if (!open_.wait_for(lock, 10s, [this] { return isOpen_; })) releasedByGuard_ = true;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            isOpen_ = true;
        }
        open_.notify_all();
    }
    bool releasedByGuard() {
        std::lock_guard lock(mutex_);
        return releasedByGuard_;
    }
    int writesStarted() {
        std::lock_guard lock(mutex_);
        return writesStarted_;
    }

private:
    std::mutex mutex_;
    std::condition_variable open_;
    bool isOpen_ = false;
    bool releasedByGuard_ = false;
    int writesStarted_ = 0;
};

Values onDisk(const FreshFolder& dir) { return parsePrefsJson(testing::readBytes(dir / "prefs.json")).values; }

void waitUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(1ms);
}

TEST(BackgroundWriter, FramesGoOnWhileTheDiskIsStuckAndTheNewestStateLands) {
    FreshFolder dir;
    StuckDisk disk;
    FilePrefStore::Options options;
    options.coalescing = 5ms;
    options.beforeEachWrite = [&disk] { disk.write(); };
    Engine engine;
    auto& store = engine.install<PrefStore>(std::make_unique<FilePrefStore>(dir.path(), engine.log(), options));

    store.setInt("Money", 0);
    engine.frame(1.0 / 60.0);
    waitUntil([&] { return disk.writesStarted() == 1; });
    // Every frame changes the store while the first write hangs: a frame that waited on the
    // disk would not come back before the guard let that write go.
    for (int money = 1; money <= 300; ++money) {
        store.setInt("Money", money);
        engine.frame(1.0 / 60.0);
    }
    EXPECT_FALSE(disk.releasedByGuard()) << "a frame waited for the disk";
    EXPECT_EQ(disk.writesStarted(), 1) << "one write at a time";

    disk.open();
    store.flush();
    EXPECT_EQ(onDisk(dir), (Values{{"Money", 300}}));
    // The 299 states that came while the disk was stuck went out as one write.
    EXPECT_EQ(disk.writesStarted(), 2);
    EXPECT_EQ(engine.log().entries().size(), 0u);
}

TEST(BackgroundWriter, AFlushPointWaitsNoLongerThanItsLimitAndSaysSoOnce) {
    FreshFolder dir;
    StuckDisk disk;
    FilePrefStore::Options options;
    options.flushLimit = 50ms;
    options.beforeEachWrite = [&disk] { disk.write(); };
    Log log;
    FilePrefStore store(dir.path(), log, options);

    store.setInt("Level", 10);
    store.flush();  // a scene load on a disk that hangs
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("still being written after 50 ms"));
    store.setInt("Level", 11);
    store.flush();  // the next one does not stall the game again on the same write
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(store.getInt("Level"), 11) << "the game goes on with the values in memory";
    EXPECT_FALSE(disk.releasedByGuard());

    disk.open();
    waitUntil([&] { return store.durableWrites() >= 1; });
    store.flush();
    EXPECT_EQ(onDisk(dir), (Values{{"Level", 11}}));
}

}  // namespace
}  // namespace tz::quarn::platform
