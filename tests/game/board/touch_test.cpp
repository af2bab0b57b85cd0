// Picking units up and dropping them, with a finger through the input layer and the slot
// ray through the physics world.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "game/board/input_manager.hpp"
#include "platform/input/select_by_finger.hpp"

namespace tz::quarn::testing {
namespace {

class TouchTest : public BoardFixture {
protected:
    bool highlighted(int id) {
        return slot(id).MeshRenderer()->material().color(game::AbsGrid::kColorProperty) == slot(id).SelectedColor();
    }
    std::vector<int> highlightedSlots() {
        std::vector<int> out;
        for (int id = 0; id < 15; ++id) {
            if (highlighted(id)) out.push_back(id);
        }
        return out;
    }
};

TEST_F(TouchTest, DropOnAnEmptySlotMovesTheUnit) {
    launchBoard(savedSquad({{0, 3}}));
    game::Player* unit = unitOn(0);
    drag(0, 7);
    EXPECT_EQ(unitOn(7), unit);
    EXPECT_EQ(unitOn(0), nullptr);
    EXPECT_FALSE(slot(0).IsFull());
    EXPECT_EQ(slot(0).PlayerLevel(), 0);
    EXPECT_TRUE(slot(7).IsFull());
    EXPECT_EQ(slot(7).PlayerLevel(), 3);
    EXPECT_EQ(unit->Grid().get(), &slot(7));
    EXPECT_EQ(unit->Column(), 2);
    EXPECT_EQ(unit->StartPosition(), slot(7).transform().position());
    EXPECT_EQ(unit->transform().position(), slot(7).transform().position());
}

TEST_F(TouchTest, DropOnItselfOrAwayFromTheBoardGoesBack) {
    struct Case {
        const char* name;
        bool offBoard;
    };
    for (const Case& c : {Case{"own slot", false}, Case{"off the board", true}}) {
        SCOPED_TRACE(c.name);
        launchBoard(savedSquad({{2, 1}, {3, 4}}));
        const auto before = storedLevels();
        game::Player* unit = unitOn(2);
        if (c.offBoard) drag(2, offBoard());
        else drag(2, 2);
        EXPECT_EQ(unitOn(2), unit);
        EXPECT_EQ(unit->transform().position(), slot(2).transform().position());
        EXPECT_EQ(storedLevels(), before);
        EXPECT_EQ(squad().size(), 2u);
    }
}

TEST_F(TouchTest, HeldTooHighFindsNoSlot) {
    launchBoard(savedSquad({{1, 2}}));
    game::Player* unit = unitOn(1);
    press(unitPoint(1));
    moveTo(abovePoint(6));
    // Lifted above the ray's reach: the ray points up and meets nothing.
    unit->transform().setPosition(slot(6).transform().position() + platform::Vec3(0.0f, 10.0f, 0.0f));
    lift();
    EXPECT_EQ(unitOn(1), unit);
    EXPECT_EQ(unitOn(6), nullptr);
    EXPECT_EQ(unit->transform().position(), slot(1).transform().position());
}

TEST_F(TouchTest, DropOnAnotherLevelSwaps) {
    launchBoard(savedSquad({{1, 2}, {8, 5}}));
    game::Player* a = unitOn(1);
    game::Player* b = unitOn(8);
    drag(1, 8);
    EXPECT_EQ(unitOn(8), a);
    EXPECT_EQ(unitOn(1), b);
    EXPECT_EQ(a->Grid().get(), &slot(8));
    EXPECT_EQ(b->Grid().get(), &slot(1));
    EXPECT_EQ(a->Column(), 3);
    EXPECT_EQ(b->Column(), 1);
    EXPECT_EQ(a->transform().position(), slot(8).transform().position());
    EXPECT_EQ(b->transform().position(), slot(1).transform().position());
    EXPECT_EQ(slot(8).PlayerLevel(), 2);
    EXPECT_EQ(slot(1).PlayerLevel(), 5);
    EXPECT_TRUE(slot(1).IsFull());
    EXPECT_TRUE(slot(8).IsFull());
    EXPECT_EQ(squad().size(), 2u);
}

TEST_F(TouchTest, TwoHighestLevelUnitsNeverMerge) {
    launchBoard(savedSquad({{0, 15}, {1, 15}}));
    game::Player* held = unitOn(0);
    drag(0, 1);
    EXPECT_EQ(squad().size(), 2u);
    EXPECT_EQ(unitOn(0), held);
    EXPECT_EQ(held->transform().position(), slot(0).transform().position());
    EXPECT_EQ(slot(0).PlayerLevel(), 15);
    EXPECT_EQ(slot(1).PlayerLevel(), 15);
}

TEST_F(TouchTest, PickUpLightsTheSlotsOfEqualsUntilRelease) {
    launchBoard(savedSquad({{0, 3}, {4, 3}, {9, 3}, {5, 2}, {6, 1}}));
    press(unitPoint(0));
    EXPECT_EQ(highlightedSlots(), std::vector<int>({4, 9}));
    lift();
    EXPECT_TRUE(highlightedSlots().empty());

    // The only unit of its level lights nothing.
    press(unitPoint(6));
    EXPECT_TRUE(highlightedSlots().empty());
    lift();
}

TEST_F(TouchTest, ReleaseWithNothingHeldStillClearsTheHighlight) {
    launchBoard(savedSquad({{0, 3}, {1, 3}}));
    slot(1).SetSurfaceColor(slot(1).SelectedColor());
    press(offBoard());
    lift();
    EXPECT_TRUE(highlightedSlots().empty());
    EXPECT_EQ(unitOn(0)->transform().position(), slot(0).transform().position());
}

TEST_F(TouchTest, NothingIsPickedUpOnceTheRunHasStarted) {
    launchBoard(savedSquad({{0, 1}, {1, 1}}));
    startRun();
    auto& input = get<game::InputManager>("InputManager");
    press(unitPoint(1));
    EXPECT_FALSE(input.selectedObject());
    EXPECT_TRUE(highlightedSlots().empty());
    lift();
    EXPECT_EQ(squad().size(), 2u);
}

}  // namespace
}  // namespace tz::quarn::testing
