// Merging by dropping a unit on its equal: the board's saved state, the squad and the effect.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "game/app/saved_keys.hpp"

namespace tz::quarn::testing {
namespace {

TEST_F(BoardFixture, DropOnAnEqualMergesIntoTheTargetSlot) {
    launchBoard(savedSquad({{7, 1}, {2, 1}, {11, 4}}, 300));
    game::Player* held = unitOn(7);
    game::Player* target = unitOn(2);
    const platform::Ref<game::Player> heldRef = held->ref<game::Player>();
    const platform::Ref<game::Player> targetRef = target->ref<game::Player>();
    drag(7, 2);
    stepFrames(1);

    EXPECT_FALSE(heldRef);
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(slot(7).IsFull());
    EXPECT_EQ(slot(7).PlayerLevel(), 0);
    EXPECT_EQ(unitOn(7), nullptr);
    EXPECT_TRUE(slot(2).IsFull());
    EXPECT_EQ(slot(2).PlayerLevel(), 2);
    game::Player* merged = unitOn(2);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Level(), 2);
    EXPECT_EQ(merged->Grid().get(), &slot(2));
    EXPECT_EQ(merged->transform().position(), slot(2).transform().position());
    EXPECT_EQ(squad().size(), 2u);
    EXPECT_EQ(squad().back(), merged);
    // Nothing else changed: the other unit, its slot, the wallet.
    EXPECT_EQ(slot(11).PlayerLevel(), 4);
    EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), 300);
    ASSERT_FALSE(effects().empty());
    EXPECT_EQ(effects().back().name, "UnitMerge");
    EXPECT_EQ(effects().back().position, slot(2).transform().position() + platform::Vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(BoardFixture, FourteensMakeTheHighestUnit) {
    launchBoard(savedSquad({{0, 14}, {1, 14}, {2, 15}}));
    drag(0, 1);
    stepFrames(1);
    ASSERT_NE(unitOn(1), nullptr);
    EXPECT_EQ(unitOn(1)->Level(), 15);
    // And that one no longer merges with another of its level.
    drag(2, 1);
    stepFrames(1);
    EXPECT_EQ(squad().size(), 2u);
    EXPECT_EQ(slot(1).PlayerLevel(), 15);
    EXPECT_EQ(slot(2).PlayerLevel(), 15);
}

TEST_F(BoardFixture, MergedBoardComesBackAfterAReload) {
    launchBoard(savedSquad({{0, 1}, {1, 1}}));
    drag(1, 0);
    stepFrames(1);
    launchBoard();
    ASSERT_EQ(squad().size(), 1u);
    EXPECT_EQ(unitOn(0)->Level(), 2);
    EXPECT_EQ(unitOn(1), nullptr);
}

}  // namespace
}  // namespace tz::quarn::testing
