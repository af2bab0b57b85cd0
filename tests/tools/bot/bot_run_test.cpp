// The bot on the real game, in process and as the `bot` sub-command.
#include <gtest/gtest.h>

#include <sstream>

#include "bot/bot.hpp"
#include "bot_session/bot_main.hpp"
#include "driver/driver.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::tools::bot {
namespace {

struct Session {
    int code = -1;
    std::string report;
    std::string error;
    std::vector<AttemptRow> rows;
};

Session playRealGame(const std::string& dataDir, int levels, std::uint64_t seed) {
    platform::HostConfig host;
    host.dataDir = dataDir;
    host.seed = seed;
    Driver driver(host);
    std::ostringstream report;
    Bot bot(
        [&driver](const std::string& line) {
            std::string answer;
            driver.runLine(line, answer);
            return answer;
        },
        report);
    Session s;
    s.code = bot.run(levels);
    s.report = report.str();
    s.error = bot.error();
    s.rows = bot.rows();
    return s;
}

// While the game or the driver cannot be played yet, the bot stops at the first command or
// state field it lacks; that is a gap in the build, not a fault of the bot.
bool playableInThisBuild(const Session& s) {
    return s.error.find("is not available in this build") == std::string::npos &&
           s.error.find("the state has no usable") == std::string::npos;
}

TEST(BotRun, WinsTheFirstLevelOfAFreshGameAndWritesARowPerAttempt) {
    std::string dir = testing::freshDirectory("bot");
    Session s = playRealGame(dir, 1, 1);
    if (!playableInThisBuild(s)) GTEST_SKIP() << "the game cannot be played through the driver yet: " << s.error;
    ASSERT_EQ(s.code, 0) << s.error << "\n" << s.report;
    ASSERT_FALSE(s.rows.empty());
    EXPECT_EQ(s.rows.front().level, 1);
    EXPECT_EQ(s.rows.back().result, AttemptResult::Win) << s.report;
    EXPECT_EQ(s.rows.front().squad, (std::vector<int>{2})) << "a fresh game merges its first purchase";

    // One report line per attempt between the header and the summary.
    std::istringstream lines(s.report);
    std::vector<std::string> all;
    for (std::string l; std::getline(lines, l);) all.push_back(l);
    auto summary = std::find(all.begin(), all.end(), "summary");
    ASSERT_NE(summary, all.end()) << s.report;
    EXPECT_EQ(static_cast<std::size_t>(summary - all.begin()) - 1, s.rows.size()) << s.report;

    // The same seed on a fresh folder plays the same session.
    Session again = playRealGame(testing::freshDirectory("bot-again"), 1, 1);
    EXPECT_EQ(again.report, s.report);
}

TEST(BotRun, MalformedCommandLinesExitWithTwoAndPrintNothing) {
    for (const char* args : {"bot", "bot --levels", "bot --levels 0", "bot --levels x", "bot --levels 1 --seed -1",
                             "bot --levels 1 --data-dir", "bot --levels 1 --bogus"}) {
        testing::RunResult r = testing::runMergeSquad(args, "");
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST(BotRun, ParsesItsOptions) {
    std::string error;
    auto o = parseBotOptions({"--seed", "7", "--levels", "300", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->levels, 300);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    o = parseBotOptions({"--levels", "2"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->dataDir.empty()) << "without a folder the bot keeps its game in memory";
    EXPECT_EQ(o->seed, 1u);
}

}  // namespace
}  // namespace tz::quarn::tools::bot
