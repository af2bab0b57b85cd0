// Picking units up and dropping them, with a finger through the input layer and the slot
// ray through the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board_fixture.hpp"
#include "game/app/board_shape.hpp"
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

// The board forgives a thumb. With raw finger events alone: a release on the body of the
// unit standing on a slot (low or high, either side of its middle) finds that slot, and
// so does one in any corner of the slot's cell of the board (halfway to the next slot,
// out to the tray's rim at the edges); a release just off the tray finds none.
class ThumbTest : public TouchTest {
protected:
    // The tray as drawn, on the ground.
    struct Area {
        float left, right, nearZ, farZ;
    };
    Area tray() {
        const platform::Transform& base = scene().find("BoardBase")->transform();
        const platform::Vec3 at = base.position(), size = base.lossyScale();
        return {at.x - size.x * 0.5f, at.x + size.x * 0.5f, at.z - size.z * 0.5f, at.z + size.z * 0.5f};
    }
    // Halfway to the neighbouring slots of the row and the column, the tray's rim where
    // there is none.
    Area cell(int id) {
        const platform::Vec3 at = slot(id).transform().position();
        Area a = tray();
        for (int other = 0; other < game::kBoardSlots; ++other) {
            const platform::Vec3 p = slot(other).transform().position();
            if (other == id) continue;
            if (game::slotRow(other) == game::slotRow(id)) {
                if (p.x < at.x) a.left = std::max(a.left, (p.x + at.x) * 0.5f);
                else a.right = std::min(a.right, (p.x + at.x) * 0.5f);
            }
            if (game::slotColumn(other) == game::slotColumn(id)) {
                if (p.z < at.z) a.nearZ = std::max(a.nearZ, (p.z + at.z) * 0.5f);
                else a.farZ = std::min(a.farZ, (p.z + at.z) * 0.5f);
            }
        }
        return a;
    }
    // Presses the unit on `from`, moves to `to` and lets go: where did it land?
    int dropFrom(int from, platform::Vec2 to) {
        game::Player* unit = unitOn(from);
        EXPECT_NE(unit, nullptr);
        if (!unit) return -1;
        drag(from, to);
        const game::AbsGrid* g = unit->Grid().get();
        return g ? g->Id() : -1;
    }
};

TEST_F(ThumbTest, AReleaseOnTheUnitOrAnywhereInTheCellFindsTheSlotAndOffTheTrayNone) {
    constexpr float kInset = 0.05f;
    // The corners and the middle of every row.
    for (int target : {0, 2, 4, 5, 7, 9, 10, 12, 14}) {
        SCOPED_TRACE("slot " + std::to_string(target));
        const int held = target == 6 ? 8 : 6;

        // On the body of the unit there: levels differ, so a hit is a swap, and the next
        // drag brings the other unit back onto the one now standing there.
        launchBoard(savedSquad({{held, 2}, {target, 3}}));
        for (float height : {0.15f, 0.6f, 1.1f}) {
            for (float across : {-0.2f, 0.0f, 0.2f}) {
                SCOPED_TRACE("body at height " + std::to_string(height) + ", " + std::to_string(across) + " across");
                const platform::Vec3 body = slot(target).transform().position() + platform::Vec3(across, height, 0.0f);
                const int moving = unitOn(held)->Level();
                EXPECT_EQ(dropFrom(held, screenOf(body)), target);
                EXPECT_EQ(unitOn(target)->Level(), moving);
            }
        }

        // In each corner of the empty slot's cell (the save of the swaps above cleared).
        launchBoard(savedSquad({{held, 2}, {target, 0}}));
        const Area c = cell(target);
        for (platform::Vec2 corner : {platform::Vec2(c.left + kInset, c.nearZ + kInset), platform::Vec2(c.right - kInset, c.nearZ + kInset),
                                      platform::Vec2(c.left + kInset, c.farZ - kInset), platform::Vec2(c.right - kInset, c.farZ - kInset)}) {
            SCOPED_TRACE("corner " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
            EXPECT_EQ(dropFrom(held, screenOf(platform::Vec3(corner.x, 0.0f, corner.y))), target);
            drag(target, held);
            ASSERT_NE(unitOn(held), nullptr);
        }
    }

    // Just off the tray, on the road around it: the unit goes back to its slot.
    for (int id = 0; id < game::kBoardSlots; ++id) store().setInt(game::Grid::PlayerLevelKey(id), 0);
    launchBoard(savedSquad({{7, 2}}));
    const Area t = tray();
    constexpr float kOff = 0.15f, kRoad = -0.04f;
    const float middleX = (t.left + t.right) * 0.5f, middleZ = (t.nearZ + t.farZ) * 0.5f;
    for (platform::Vec3 off : {platform::Vec3(t.left - kOff, kRoad, middleZ), platform::Vec3(t.right + kOff, kRoad, middleZ),
                               platform::Vec3(middleX, kRoad, t.nearZ - kOff), platform::Vec3(middleX, kRoad, t.farZ + kOff),
                               platform::Vec3(t.left - kOff, kRoad, t.farZ - 0.3f)}) {
        SCOPED_TRACE("off the tray at " + std::to_string(off.x) + ", " + std::to_string(off.z));
        EXPECT_EQ(dropFrom(7, screenOf(off)), 7);
        EXPECT_EQ(unitOn(7)->transform().position(), slot(7).transform().position());
    }
}

TEST_F(TouchTest, HeldTooHighFindsNoSlot) {
    launchBoard(savedSquad({{1, 2}}));
    game::Player* unit = unitOn(1);
    press(unitPoint(1));
    moveTo(slotPoint(6));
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
