// The balance's run at both ends of its ranges: every shipped level still ends, and the
// bot waits as long as the game's own run takes, so `level check` agrees with the game.
#include <gtest/gtest.h>

#include <string>

#include "bot/bot.hpp"
#include "game/app/balance_file.hpp"
#include "level/level_verdict.hpp"

namespace tz::quarn::testing {
namespace {

using Limits = game::BalanceLimits;

TEST(BalanceEnds, ALevelOfTheLongestTrackEndsAtEitherEndOfEveryRange) {
    std::string refusal;
    auto level = tools::level::readTemplateFile(std::string(MS_SOURCE_DIR) + "/content/Levels/Level_16.json", refusal);
    ASSERT_TRUE(level) << refusal;
    struct Case {
        const char* what;
        float secondsPerUnit, stepBackSeconds, stepBackDistance;
    };
    const game::RunBalance builtIn;
    const Case cases[] = {
        {"the fastest run", Limits::kMinSecondsPerUnit, builtIn.stepBackSeconds, builtIn.stepBackDistance},
        {"the slowest run", Limits::kMaxSecondsPerUnit, builtIn.stepBackSeconds, builtIn.stepBackDistance},
        {"the shortest step back", builtIn.secondsPerUnit, Limits::kMinStepBackSeconds, Limits::kMinDistance},
        {"the longest step back", builtIn.secondsPerUnit, Limits::kMaxStepBackSeconds, Limits::kMaxDistance},
        {"everything at its slowest", Limits::kMaxSecondsPerUnit, Limits::kMaxStepBackSeconds, Limits::kMaxDistance},
    };
    for (const Case& c : cases) {
        game::Balance balance;
        balance.run = {c.secondsPerUnit, c.stepBackDistance, c.stepBackSeconds};
        // The limits are values the file takes.
        std::string error;
        ASSERT_TRUE(game::parseBalance(game::balanceText(balance), error)) << c.what << ": " << error;
        const tools::level::LevelVerdict v = tools::level::judgeTemplate(*level, balance, 1);
        ASSERT_TRUE(v.smallest) << c.what << ": no squad wins";
        EXPECT_LT(v.smallest->runSeconds, game::botRunTimeout(balance.run)) << c.what;
    }
}

TEST(BalanceEnds, TheBotsPatienceFollowsTheRunSpeed) {
    game::Balance balance;
    EXPECT_EQ(tools::bot::limitsFor(balance).runTimeout, 120.0);
    balance.run.secondsPerUnit = 6.0f;  // ten times slower
    EXPECT_NEAR(tools::bot::limitsFor(balance).runTimeout, 1200.0, 1e-3);
    balance.run = {};
    balance.run.stepBackSeconds = 5.0f;  // a bump ten times longer (5 + 0.6 against 0.5 + 0.6)
    EXPECT_NEAR(tools::bot::limitsFor(balance).runTimeout, 120.0 * 5.6 / 1.1, 1e-3);
    balance.economy.unitPrice = 75;
    EXPECT_EQ(tools::bot::limitsFor(balance).unitPrice, 75);
}

}  // namespace
}  // namespace tz::quarn::testing
