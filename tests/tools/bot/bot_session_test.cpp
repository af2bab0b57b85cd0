// The bot's session against a stand-in game: how it leaves each kind of attempt, where it
// stops, and what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "bot/bot.hpp"
#include "tools/bot/fake_game.hpp"

namespace tz::quarn::tools::bot {
namespace {

using testing::FakeGame;
using Outcome = FakeGame::Outcome;

// Compares whole lines, so a command with other arguments is not counted.
int countSent(const FakeGame& g, const std::string& line) {
    return static_cast<int>(std::count(g.sent.begin(), g.sent.end(), line));
}

// Asks for two level wins and scripts four attempts to get them, so each way out of a run is used:
// restart after the fail, next after each win and reload after the timeout.
TEST(BotSession, LeavesEachAttemptAsAPlayerWouldAndReportsARowPerAttempt) {
    FakeGame game;
    // One level 2 unit and no money leave nothing to buy or merge, so the first board goes
    // straight to the start.
    game.slots[0] = 2;
    game.totalMoney = 0;
    game.outcomes = {Outcome::Fail, Outcome::Win, Outcome::Timeout, Outcome::Win};
    std::ostringstream report;
    // Passed by reference so that the test can read the fake's log and level afterwards. A copy
    // would leave this object unchanged.
    Bot bot(std::ref(game), report);
    ASSERT_EQ(bot.run(2), 0) << bot.error();

    struct Expected {
        int level;
        AttemptResult result;
        int earned;
        // A win or a fail takes the fake's default 20 seconds, while a timeout uses up the whole
        // 120 that the bot passes with its until command.
        double runSeconds;
    } expected[] = {
        {1, AttemptResult::Fail, 0, 20},
        {1, AttemptResult::Win, 150, 20},
        {2, AttemptResult::Timeout, 0, 120},
        {2, AttemptResult::Win, 150, 20},
    };
    ASSERT_EQ(bot.rows().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const AttemptRow& r = bot.rows()[i];
        EXPECT_EQ(r.attempt, static_cast<int>(i) + 1);
        EXPECT_EQ(r.level, expected[i].level) << i;
        EXPECT_EQ(r.result, expected[i].result) << i;
        EXPECT_EQ(r.earned, expected[i].earned) << i;
        EXPECT_NEAR(r.runSeconds, expected[i].runSeconds, 1e-9) << i;
        // The fake reports (level - 1) % 3, which equals level - 1 only up to level 3. This
        // session plays levels 1 and 2.
        EXPECT_EQ(r.levelTemplate, r.level - 1);
    }
    EXPECT_EQ(countSent(game, "tap restart"), 1);
    EXPECT_EQ(countSent(game, "tap next"), 2);
    EXPECT_EQ(countSent(game, "reload"), 1);
    EXPECT_EQ(game.level, 3);

    // The 150 won on level 1 buys one unit for level 2, which runs behind the stronger one.
    EXPECT_EQ(bot.rows()[2].squad, (std::vector<int>{2, 1}));

    std::string text = report.str();
    // A search from the end that may only match at position 0 is a starts-with check.
    EXPECT_EQ(text.rfind("attempt  level  template  result", 0), 0u) << text;
    EXPECT_NE(text.find("attempts 4  wins 2  fails 1  timeouts 1  stuck 0"), std::string::npos) << text;
    EXPECT_NE(text.find("levels 1 -> 3  won 2 of 2 asked  stopped: every asked level won"), std::string::npos) << text;
    EXPECT_NE(text.find("first-try wins 0 of 2 levels  retried: 1 (2 attempts), 2 (2 attempts)"), std::string::npos)
        << text;
}

TEST(BotSession, StopsAtTheAttemptCapOnALevelItCannotWin) {
    FakeGame game;
    game.slots[0] = 1;
    game.totalMoney = 0;
    // More fails than the cap lets the bot use. If the script ran out, the fake would report
    // timeouts instead.
    game.outcomes.assign(100, Outcome::Fail);
    std::ostringstream report;
    BotLimits limits;
    // Three attempts per level times two levels asked gives a cap of 6. Level 1 is never won, so
    // it uses up all six, and hitting the cap still returns 0.
    limits.attemptsPerLevel = 3;
    Bot bot(std::ref(game), report, limits);
    EXPECT_EQ(bot.run(2), 0) << bot.error();
    EXPECT_EQ(bot.rows().size(), 6u);
    EXPECT_EQ(game.level, 1);
    EXPECT_NE(report.str().find("stopped: attempt cap of 6 reached"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("1 (not won, 6 attempts)"), std::string::npos) << report.str();
}

// A long session that keeps counts plays exactly as one that keeps rows, across run() calls,
// and its report ends with the counts instead of the tables.
TEST(BotSession, KeepingCountsOnlyPlaysTheSameAndKeepsNoRows) {
    struct Played {
        std::vector<std::string> sent;
        std::size_t rows = 0;
        AttemptCounts counts;
        std::string report;
    };
    // Each call makes its own game, script and bot, so the two memory modes start from the same
    // state and any difference comes from the mode.
    auto play = [](RowMemory memory) {
        FakeGame game;
        game.slots[0] = 2;
        game.totalMoney = 0;
        game.outcomes = {Outcome::Fail, Outcome::Win, Outcome::Timeout, Outcome::Win, Outcome::Fail, Outcome::Win};
        std::ostringstream report;
        Bot bot(std::ref(game), report, BotLimits{}, memory);
        // Winning two levels takes the first four outcomes, and the second call takes the last
        // two. The totals are 6 attempts and 3 wins, with the game on level 4.
        EXPECT_EQ(bot.run(2), 0) << bot.error();
        EXPECT_EQ(bot.run(1), 0) << bot.error();
        return Played{game.sent, bot.rows().size(), bot.counts(), report.str()};
    };
    const Played kept = play(RowMemory::KeepRows);
    const Played counted = play(RowMemory::CountsOnly);
    EXPECT_EQ(counted.sent, kept.sent);
    EXPECT_EQ(kept.rows, 6u);
    EXPECT_EQ(counted.rows, 0u);
    EXPECT_EQ(counted.counts.attempts, 6);
    EXPECT_EQ(counted.counts.byResult[static_cast<int>(AttemptResult::Win)], 3);

    // The rows are written as they happen either way; only the tables at the end differ.
    const std::string firstSummary = "summary\n";
    // Compares the text before the first summary. If that word were absent, find would return npos
    // and substr would take the whole report.
    EXPECT_EQ(counted.report.substr(0, counted.report.find(firstSummary)),
              kept.report.substr(0, kept.report.find(firstSummary)));
    EXPECT_EQ(counted.report.find("first-try wins"), std::string::npos) << counted.report;
    EXPECT_NE(kept.report.find("first-try wins"), std::string::npos) << kept.report;
    EXPECT_NE(counted.report.find("      6      3"), std::string::npos) << "attempt 6, on level 3\n" << counted.report;
    // The attempt counts cover both run() calls, whereas the level line covers only the last one,
    // hence 3 -> 4 and 1 of 1.
    EXPECT_NE(counted.report.find("summary\nattempts 6  wins 3  fails 2  timeouts 1  stuck 0\n"
                                  "levels 3 -> 4  won 1 of 1 asked  stopped: every asked level won\n"),
              std::string::npos)
        << counted.report;
}

// A start button that never reacts is found out during an attempt and leaves one row, while a
// refused command ends the session before a row is written.
TEST(BotSession, AStuckGameOrARefusedCommandEndsTheSessionWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(FakeGame&)> setUp;
        const char* reasonPart;
        std::size_t rows;
    } cases[] = {
        {"start button never reacts", [](FakeGame& g) { g.startReacts = false; }, "start button does not react", 1},
        {"the driver has no tap", [](FakeGame& g) { g.refuse = "tap"; }, "'tap buy': Command 'tap' is not available", 0},
        {"the driver has no until", [](FakeGame& g) { g.refuse = "until"; }, "'until end 120'", 0},
    };
    for (const Case& c : cases) {
        FakeGame game;
        // With the fake's default 100 money the first action on this board is a purchase, which is
        // why the refused tap is reported as 'tap buy'.
        game.slots[0] = 1;
        game.outcomes = {Outcome::Win};
        // Runs after the common setup so that a case can override it.
        c.setUp(game);
        std::ostringstream report;
        Bot bot(std::ref(game), report);
        EXPECT_EQ(bot.run(1), 1) << c.what;
        EXPECT_NE(bot.error().find(c.reasonPart), std::string::npos) << c.what << " -> " << bot.error();
        EXPECT_EQ(bot.rows().size(), c.rows) << c.what;
        EXPECT_NE(report.str().find("stopped: stuck ("), std::string::npos) << c.what << "\n" << report.str();
    }
}

}  // namespace
}  // namespace tz::quarn::tools::bot
