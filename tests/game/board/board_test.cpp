// The board as a launch lays it out: slots, the saved squad, purchases and their refusals,
// through the real scene and message tree.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "game/app/saved_keys.hpp"

namespace tz::quarn::testing {
namespace {

TEST_F(BoardFixture, FirstLaunchLaysOutFifteenSlotsAndOneLevelOneUnit) {
    // No saved values are passed in, so the first-start flag is unset and the board gets its
    // starting unit on slot 0.
    launchBoard();
    ASSERT_EQ(grids().GridsList().size(), 15u);
    for (int id = 0; id < 15; ++id) {
        EXPECT_EQ(slot(id).Id(), id);
        // Three rows of five: slot 7, for instance, is in column 2.
        EXPECT_EQ(slot(id).Column(), id % 5);
    }
    EXPECT_EQ(store().getInt(game::saved_keys::kFirstStart), 1);
    EXPECT_EQ(store().getInt("PlayerLevel0"), 1);
    ASSERT_EQ(squad().size(), 1u);
    game::Player* unit = unitOn(0);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Level(), 1);
    // Slot and unit must point at each other, so the link is checked from both ends.
    EXPECT_EQ(unit->Grid().get(), &slot(0));
    EXPECT_EQ(unit->transform().position(), slot(0).transform().position());
    EXPECT_EQ(fullSlots(), std::vector<bool>({true, false, false, false, false, false, false, false, false, false,
                                              false, false, false, false, false}));
}

TEST_F(BoardFixture, RowZeroIsNearestTheTrack) {
    launchBoard();
    // Slots 0, 5 and 10 open the three rows, so comparing them compares the rows; slots 0 and 4
    // are the two ends of row zero.
    EXPECT_GT(slot(0).transform().position().z, slot(5).transform().position().z);
    EXPECT_GT(slot(5).transform().position().z, slot(10).transform().position().z);
    EXPECT_LT(slot(0).transform().position().x, slot(4).transform().position().x);
}

TEST_F(BoardFixture, LaterLaunchRestoresTheSavedSlotOnly) {
    launchBoard(savedSquad({{3, 4}}));
    ASSERT_EQ(squad().size(), 1u);
    game::Player* unit = unitOn(3);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Level(), 4);
    EXPECT_EQ(unit->Column(), 3);
    EXPECT_EQ(unit->StartPosition(), slot(3).transform().position());
    for (int id = 0; id < 15; ++id) EXPECT_EQ(slot(id).IsFull(), id == 3) << id;
    // A saved squad never gets the first-launch unit on top.
    EXPECT_EQ(store().getInt("PlayerLevel0"), 0);
}

TEST_F(BoardFixture, LayoutWaitsForRealTimeEvenWhenPaused) {
    // A plain launch, because launchBoard would already have waited for the layout this test wants
    // to see arrive.
    launch();
    engine().time().timeScale = 0.0f;
    EXPECT_TRUE(grids().GridsList().empty());
    stepSeconds(0.1);
    EXPECT_EQ(grids().GridsList().size(), 15u);
}

TEST_F(BoardFixture, ReloadBringsBackTheSameBoard) {
    launchBoard(savedSquad({{0, 2}, {6, 7}, {14, 15}}));
    // These are copied numbers, which stay usable after the reload has replaced the slots they
    // came from.
    const auto before = storedLevels();
    ASSERT_TRUE(engine().loadNow(game::kGameScenePath));
    // loadNow is called outside the frame loop, so the first-frame hooks are run by hand before
    // time moves on.
    engine().runFirstFrameHooks();
    stepSeconds(0.1);
    EXPECT_EQ(storedLevels(), before);
    ASSERT_EQ(squad().size(), 3u);
    EXPECT_EQ(unitOn(14)->Level(), 15);
}

TEST_F(BoardFixture, PurchaseLandsOnTheLowestFreeSlotOrIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> saved;
        std::int32_t money;
        int landsOn;  // -1: refused
    };
    std::vector<std::pair<int, int>> full;
    for (int id = 0; id < 15; ++id) full.push_back({id, 1});
    // A unit costs 100: 99 is refused and exactly 100 leaves 0. With slots 0, 1 and 4 taken the
    // unit lands on 2, and a full board refuses even with 1000.
    const Case cases[] = {
        {"99 money is not enough", {{0, 1}}, 99, -1},
        {"exactly 100 buys", {{0, 1}}, 100, 1},
        {"gap in the middle", {{0, 1}, {1, 3}, {4, 2}}, 500, 2},
        {"board full", full, 1000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, and savedSquad writes just the slots it is given, so units
        // left from the previous case would otherwise fill slots in this one.
        for (const auto& [key, value] : store().all()) store().remove(key);
        launchBoard(savedSquad(c.saved, c.money));
        const auto levelsBefore = storedLevels();
        const std::size_t squadBefore = squad().size();
        // Counted after the launch, so that an effect already on record is not taken for that of
        // the purchase.
        const auto landedBefore = effects().size();
        buy();
        if (c.landsOn < 0) {
            EXPECT_EQ(squad().size(), squadBefore);
            EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), c.money);
            EXPECT_EQ(storedLevels(), levelsBefore);
            continue;
        }
        EXPECT_EQ(squad().size(), squadBefore + 1);
        EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), c.money - 100);
        game::Player* bought = unitOn(c.landsOn);
        ASSERT_NE(bought, nullptr);
        // The squad list keeps the order of arrival, with the new unit at its end.
        EXPECT_EQ(bought, squad().back());
        EXPECT_EQ(bought->Level(), 1);
        EXPECT_EQ(bought->Column(), c.landsOn % 5);
        EXPECT_EQ(bought->StartPosition(), slot(c.landsOn).transform().position());
        EXPECT_EQ(slot(c.landsOn).PlayerLevel(), 1);
        ASSERT_EQ(effects().size(), landedBefore + 1);
        EXPECT_EQ(effects().back().position, slot(c.landsOn).transform().position() + platform::Vec3(0, 0.5f, 0));
    }
}

TEST_F(BoardFixture, RefusedPurchaseLeavesNoUnitBehind) {
    launchBoard(savedSquad({{0, 1}}, 0));
    // The whole scene is counted because squad() passes over units already marked for destruction,
    // so a unit made and then discarded would not show there.
    const std::size_t objects = scene().objectCount();
    buy();
    stepFrames(1);
    EXPECT_EQ(scene().objectCount(), objects);
}

}  // namespace
}  // namespace tz::quarn::testing
