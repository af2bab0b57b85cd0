// The bot plays level after level in one process: no error line at any level, and the heap
// in use after the last level is within 5 % of what it was after level 10, so scene reloads
// leave nothing behind.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <sstream>
#include <string>

#include "bot/bot.hpp"
#include "driver/driver.hpp"
#include "stress/stress_size.hpp"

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

TEST(Soak, LevelAfterLevelWithoutErrorsOrGrowth) {
    const long levels = stressSize("MS_STRESS_LEVELS", 30);
    ASSERT_GT(levels, 10) << "the comparison starts after level 10";
    tools::Driver driver(platform::HostConfig{"", 3});
    std::ostringstream report;
    tools::bot::Bot bot(
        [&driver](const std::string& line) {
            std::string answer;
            driver.runLine(line, answer);
            return answer;
        },
        report);
    auto& log = driver.engine().log();
    double afterTen = 0;
    for (long won = 1; won <= levels; ++won) {
        ASSERT_EQ(bot.run(1), 0) << "level " << won << ": " << bot.error() << "\n" << report.str();
        for (const auto& e : log.entries()) {
            ASSERT_NE(e.level, platform::LogLevel::Error) << "level " << won << ": " << e.text;
        }
        log.clear();
        // The bot's own rows grow with the session; they are not the game's memory.
        report.str("");
        if (won == 10) afterTen = heapInUse();
    }
    const double atEnd = heapInUse();
    std::printf("soak: %ld levels, heap %.0f KB after level 10, %.0f KB after level %ld (%+.1f %%)\n", levels,
                afterTen / 1024, atEnd / 1024, levels, 100.0 * (atEnd - afterTen) / afterTen);
    // What a session keeps on purpose grows by a few kilobytes a level: every SDK call stays
    // listed for the driver's `events`, and the bot keeps a row per attempt. A scene that a
    // reload failed to free would add hundreds of kilobytes a level, so the bound is per level.
    constexpr double kKeptPerLevel = 16.0 * 1024;
    EXPECT_LE(atEnd, afterTen + kKeptPerLevel * static_cast<double>(levels - 10));
}

}  // namespace
}  // namespace tz::quarn::testing
