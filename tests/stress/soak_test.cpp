// The bot plays level after level in one process: no error line at any level, and the heap
// in use does not grow across scene reloads.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "bot/bot.hpp"
#include "driver/driver.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/pref_store.hpp"
#include "stress/stress_size.hpp"
#include "support/run_binary.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MS_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MS_SOAK_ASAN 1
#endif
#ifdef MS_SOAK_ASAN
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tz::quarn::testing {
namespace {

// Bytes the program holds on the heap now (the sanitizer's allocator when it is in use).
double heapInUse() {
#ifdef MS_SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

// The heap beside the SDK calls kept for reading back: those grow by design up to their
// bound (the newest 10,000 calls), which a few hundred levels may not reach.
double heapBesideKeptEvents(tools::Driver& driver) {
    return heapInUse() - static_cast<double>(driver.engine().get<platform::SdkEventLog>().keptBytes());
}

using Save = std::map<std::string, std::int32_t>;

void replaceSave(platform::PrefStore& store, const Save& save) {
    for (const auto& [key, value] : store.all()) {
        if (!save.count(key)) store.remove(key);
    }
    for (const auto& [key, value] : save) store.setInt(key, value);
}

// The heap with a given save loaded in place of the bot's game, a second into the level,
// after which the bot's game comes back as it was. What a loaded level holds follows the
// save (a unit on the board takes some 33 KB, and the squad grows as the bot buys), so two
// probes with the same save hold the same scene, and a difference between them is memory
// that the reloads in between left behind.
double heapWithSave(tools::Driver& driver, const Save& save) {
    auto send = [&driver](const std::string& line) {
        std::string answer;
        driver.runLine(line, answer);
    };
    auto& store = driver.engine().get<platform::PrefStore>();
    const Save game = store.all();
    replaceSave(store, save);
    send("reload");
    send("step 1");
    const double heap = heapBesideKeptEvents(driver);
    replaceSave(store, game);
    send("reload");
    return heap;
}

TEST(Soak, LevelAfterLevelWithoutErrorsOrGrowth) {
    const long levels = stressSize("MS_STRESS_LEVELS", 30);
    ASSERT_GT(levels, 10) << "the comparison starts after level 10";
    // A data folder as the headless game has: the SDK lines go to its file, not to memory.
    tools::Driver driver(platform::HostConfig{freshDirectory("soak"), 3});
    std::ostringstream report;
    tools::bot::Bot bot(
        [&driver](const std::string& line) {
            std::string answer;
            driver.runLine(line, answer);
            return answer;
        },
        report, tools::bot::BotLimits{}, tools::bot::RowMemory::CountsOnly);
    auto& log = driver.engine().log();
    Save atTen;
    double heapAtTen = 0;
    for (long won = 1; won <= levels; ++won) {
        ASSERT_EQ(bot.run(1), 0) << "level " << won << ": " << bot.error() << "\n" << report.str();
        for (const auto& e : log.entries()) {
            ASSERT_NE(e.level, platform::LogLevel::Error) << "level " << won << ": " << e.text;
        }
        log.clear();
        // The bot's report is written for a reader; the soak needs none of it.
        report.str("");
        if (won == 10) {
            atTen = driver.engine().get<platform::PrefStore>().all();
            heapAtTen = heapWithSave(driver, atTen);
        }
    }
    const double asPlayed = heapInUse();
    const auto& sdk = driver.engine().get<platform::SdkEventLog>();
    const double atEnd = heapWithSave(driver, atTen);
    for (const auto& e : log.entries()) ASSERT_NE(e.level, platform::LogLevel::Error) << e.text;
    std::printf("soak: %ld levels; with the save of level 10 loaded: heap %.0f KB after level 10, %.0f KB after "
                "level %ld (%+.1f %%), beside the SDK calls kept; %.0f KB with the game as played, %.0f KB of it "
                "the newest %zu of %zu SDK calls\n",
                levels, heapAtTen / 1024, atEnd / 1024, levels, 100.0 * (atEnd - heapAtTen) / heapAtTen,
                asPlayed / 1024, static_cast<double>(sdk.keptBytes()) / 1024, sdk.lineCount() - sdk.dropped(),
                sdk.lineCount());
    EXPECT_LE(atEnd, heapAtTen * 1.05);
}

}  // namespace
}  // namespace tz::quarn::testing
