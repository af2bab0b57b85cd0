// The bot's board play: which action it takes for a given board, and that playing those
// actions always ends on a merged, front-packed, strongest-first board.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "bot/board_plan.hpp"
#include "bot/bot.hpp"
#include "tools/bot/fake_game.hpp"

namespace tz::quarn::tools::bot {
namespace {

// Builds a fifteen-slot view from a possibly shorter list: slots past its end are empty, so {1, 0,
// 1} fills slots 0 and 2 only. The start button reacts in every view made here, which leaves
// starting open as the last resort.
GameView board(const std::vector<int>& levels, int money, bool buyReacts = true) {
    GameView v;
    v.phase = "board";
    v.totalMoney = money;
    v.buy = {true, buyReacts};
    v.start = {true, true};
    for (int id = 0; id < 15; ++id) {
        int level = id < static_cast<int>(levels.size()) ? levels[id] : 0;
        v.slots.push_back({id, level != 0, level});
    }
    return v;
}

TEST(BoardPlan, ChoosesMergeThenBuyThenArrangeThenStart) {
    // Fifteen different levels, so there is no free slot and no pair to merge. What remains is
    // arranging: the 15 in slot 14 goes to slot 0.
    const std::vector<int> full = {5, 4, 3, 2, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    struct Case {
        const char* what;
        std::vector<int> levels;
        int money;
        bool buyReacts;
        const char* expected;
    } cases[] = {
        {"first launch: one unit and 100 money", {1}, 100, true, "tap buy"},
        {"a pair: the back unit goes onto the front one", {1, 1}, 0, true, "drag 1 0"},
        {"merging comes before buying", {1, 0, 1}, 500, true, "drag 2 0"},
        {"lowest pair first", {3, 2, 0, 3, 2}, 0, true, "drag 4 1"},
        {"two pairs of one level: front pair first", {0, 1, 1, 1, 1}, 0, true, "drag 2 1"},
        {"99 money does not buy", {2}, 99, true, "tap start"},
        {"exactly 100 buys", {2}, 100, true, "tap buy"},
        {"a buy button that does not react is left alone", {2}, 1000, false, "tap start"},
        {"a full board does not buy", full, 1000, true, "drag 14 0"},
        {"the strongest unit swaps to the front", {1, 3, 2}, 0, true, "drag 1 0"},
        {"a unit behind a gap moves forward", {0, 0, 0, 0, 0, 4}, 0, true, "drag 5 0"},
        {"strongest first with gaps", {4, 0, 1, 0, 2}, 0, true, "drag 4 1"},
        {"top-level units never merge", {15, 15}, 0, true, "tap start"},
        {"a top-level pair behind a weaker unit", {3, 15, 15}, 0, true, "drag 1 0"},
        {"sorted and packed: start", {6, 3, 2, 1}, 50, true, "tap start"},
        {"empty board, no money", {}, 0, true, "tap start"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextBoardAction(board(c.levels, c.money, c.buyReacts), {}).line(), c.expected) << c.what;
    }
}

// The view stays the same throughout and only the list of refused actions grows, so each answer
// shows the next choice in order: the pair of ones, the pair of twos, a purchase with the 100
// money, the first 2 moved to the front, and finally the start.
TEST(BoardPlan, SkipsActionsTheGameDidNotTake) {
    GameView v = board({1, 1, 2, 2}, 100);
    BoardAction lowPair = nextBoardAction(v, {});
    ASSERT_EQ(lowPair.line(), "drag 1 0");
    BoardAction next = nextBoardAction(v, {lowPair});
    EXPECT_EQ(next.line(), "drag 3 2");
    BoardAction buy = nextBoardAction(v, {lowPair, next});
    EXPECT_EQ(buy.line(), "tap buy");
    BoardAction arrange = nextBoardAction(v, {lowPair, next, buy});
    EXPECT_EQ(arrange.line(), "drag 2 0");
    EXPECT_EQ(nextBoardAction(v, {lowPair, next, buy, arrange}).line(), "tap start");
}

// Plays the board through the session with the fake's board rules and checks where it ends.
TEST(BoardPlan, PlayingTheBoardEndsMergedPackedAndStrongestFirst) {
    // A unit of level n is worth 2^(n-1) units of level 1, which gives the expected boards.
    // Fifteen ones end as 4, 3, 2, 1 (8 + 4 + 2 + 1). The 5000 wallet buys 50 units to join the
    // first one, and those 51 end as 6, 5, 2, 1.
    struct Case {
        const char* what;
        std::vector<int> levels;
        int money;
    } cases[] = {
        {"first launch", {1}, 100},
        {"scattered with money", {0, 2, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 700},
        {"back row only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 4, 1, 5}, 0},
        {"full board of ones", std::vector<int>(15, 1), 0},
        {"a big wallet", {1}, 5000},
        {"top-level pairs", {15, 15, 14, 14}, 0},
    };
    for (const Case& c : cases) {
        testing::FakeGame game;
        game.slots = c.levels;
        // The fake indexes slots 0 to 14 directly, so a shorter list has to be padded with empty
        // slots before the bot plays.
        game.slots.resize(15, 0);
        game.totalMoney = c.money;
        game.outcomes = {testing::FakeGame::Outcome::Win};
        std::ostringstream report;
        Bot bot(std::ref(game), report);
        ASSERT_EQ(bot.run(1), 0) << c.what << ": " << bot.error();
        ASSERT_EQ(bot.rows().size(), 1u) << c.what;
        const std::vector<int>& squad = bot.rows()[0].squad;
        for (std::size_t i = 0; i < squad.size(); ++i) {
            // Winning and loading the next level leave the fake's slots untouched, so they still
            // show the board as it was when the run started.
            EXPECT_NE(game.slots[i], 0) << c.what << ": gap at slot " << i;
            if (i > 0) {
                EXPECT_GE(squad[i - 1], squad[i]) << c.what << ": not strongest first";
                // Equal neighbours are allowed at the top level because they cannot merge. {15,
                // 15, 14, 14} ends as three units of level 15.
                if (squad[i] < kTopUnitLevel) {
                    EXPECT_NE(squad[i - 1], squad[i]) << c.what << ": pair left";
                }
            }
        }
        // The win reward was added after the board was played, so it is taken off again to get
        // what was left when the run started.
        int walletAtStart = game.totalMoney - game.winReward;
        EXPECT_TRUE(squad.size() == 15 || walletAtStart < 100) << c.what << ": " << walletAtStart << " left unspent";
    }
}

}  // namespace
}  // namespace tz::quarn::tools::bot
