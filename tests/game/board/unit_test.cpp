// The unit's level look and its health rules, on units of the real template restored by
// the board.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::testing {
namespace {

// Gives the index of the single active object, -1 when none is active and -2 as soon as a second
// one turns up. Both negative values differ from a real index, so one comparison with the expected
// index also proves that nothing else in the list is shown.
int activeIndex(const std::vector<platform::Ref<platform::GameObject>>& list) {
    int found = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->activeSelf()) {
            if (found >= 0) return -2;  // more than one
            found = static_cast<int>(i);
        }
    }
    return found;
}

TEST_F(BoardFixture, EveryLevelHasItsOwnLook) {
    struct Row {
        int health, damage, ball;
        float offsetY;
    };
    // The rows follow simple steps from level 1: health is 10 + 4 * (level - 1), damage 3 + 2 *
    // (level - 1) and the offset 1 - 0.065 * (level - 1). Level 7 thus has 34, 15 and 0.61. The
    // ball changes at levels 4 and 7 and then stays at index 2.
    const Row table[15] = {{10, 3, 0, 1.0f},    {14, 5, 0, 0.935f},  {18, 7, 0, 0.87f},   {22, 9, 1, 0.805f},
                           {26, 11, 1, 0.74f},  {30, 13, 1, 0.675f}, {34, 15, 2, 0.61f},  {38, 17, 2, 0.545f},
                           {42, 19, 2, 0.48f},  {46, 21, 2, 0.415f}, {50, 23, 2, 0.35f},  {54, 25, 2, 0.285f},
                           {58, 27, 2, 0.22f},  {62, 29, 2, 0.155f}, {66, 31, 2, 0.09f}};
    std::vector<std::pair<int, int>> all;
    // Pairs are place and level. Place 0 holds level 1 and place 14 level 15, which is why the
    // loop below looks a unit up with level - 1.
    for (int id = 0; id < 15; ++id) all.push_back({id, id + 1});
    launchBoard(savedSquad(all));
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Row& row = table[level - 1];
        game::Player* unit = unitOn(level - 1);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Level(), level);
        EXPECT_EQ(unit->Health(), row.health);
        EXPECT_EQ(unit->Damage(), row.damage);
        EXPECT_EQ(activeIndex(unit->BallsList()), row.ball);
        EXPECT_EQ(activeIndex(unit->BodyParts()), level - 1);
        auto* skin = unit->BodyParts()[static_cast<std::size_t>(level - 1)]
                         ->getComponentInChildren<platform::SkinnedMeshRenderer>(true);
        ASSERT_NE(skin, nullptr);
        const platform::Vec2 offset = skin->material().textureOffset("_BaseMap");
        EXPECT_EQ(offset.x, 0.0f);
        // The offset is a decimal fraction that a float can't hold exactly, so it gets a
        // tolerance, while the untouched x must be exactly zero.
        EXPECT_NEAR(offset.y, row.offsetY, 1e-5f);
        EXPECT_EQ(unit->LevelText()->text(), std::to_string(level));
        // Sprite names carry two digits: level 9 needs BadgeInner09, level 10 BadgeInner10.
        EXPECT_EQ(unit->InnerImage()->sprite().name, "BadgeInner" + std::string(level < 10 ? "0" : "") +
                                                         std::to_string(level));
        // Balls stay out of physics until a throw lands them.
        for (const auto& ball : unit->BallsList()) EXPECT_FALSE(ball->getComponent<platform::Collider>()->enabled());
    }
}

TEST_F(BoardFixture, LevelZeroIsStoredAsOne) {
    // Starting from level 5 shows that the 1 comes from the call and was not there before.
    launchBoard(savedSquad({{0, 5}}));
    game::Player* unit = unitOn(0);
    unit->SetLevel(0);
    EXPECT_EQ(unit->Level(), 1);
}

TEST_F(BoardFixture, HitsDrainHealthAndFillTheBadgeUntilTheUnitFalls) {
    launchBoard(savedSquad({{0, 2}, {1, 1}}));
    game::Player* unit = unitOn(0);
    // Taken while the unit is alive. The reference doesn't keep the object, it turns false once
    // the object is gone, so it can be asked after the last frame step, when the plain pointer
    // must no longer be used.
    const auto removed = unit->ref<game::Player>();
    unit->UpdateHealth(5);
    EXPECT_EQ(unit->Health(), 9);
    // The badge shows the lost share. Level 2 starts with 14 health, so 9 left gives 1 - 9/14,
    // about 0.36.
    EXPECT_NEAR(unit->InnerImage()->fillAmount(), 1.0f - 9.0f / 14.0f, 1e-6f);
    EXPECT_EQ(squad().size(), 2u);
    // Exactly the remaining health: reaching zero is enough to fall.
    unit->UpdateHealth(9);
    EXPECT_EQ(unit->Health(), 0);
    // The fall reached the squad's owner, which let the unit go.
    ASSERT_EQ(squad().size(), 1u);
    EXPECT_EQ(squad().front(), unitOn(1));
    // A second fall before the object is gone no longer reaches anybody.
    unit->Death();
    EXPECT_EQ(squad().size(), 1u);
    stepFrames(1);
    EXPECT_FALSE(removed);
}

TEST_F(BoardFixture, ACaughtBallRaisesTheShownLevelOnly) {
    launchBoard(savedSquad({{0, 2}, {1, 1}}));
    game::Player* catcher = unitOn(0);
    game::Player* thrower = unitOn(1);
    // The ball has to come from another unit, since a unit ignores balls from its own list.
    platform::GameObject& ball = *thrower->BallsList()[0];
    catcher->UpgradePlayer(*ball.getComponent<platform::Collider>());
    EXPECT_EQ(catcher->Level(), 2);
    // The catch splits the two levels: Level() stays at the bought 2, while health, damage, number
    // and badge sprites take the values of level 3, which are 18 and 7 in the table above.
    EXPECT_EQ(catcher->ShownLevel(), 3);
    EXPECT_EQ(catcher->Health(), 18);
    EXPECT_EQ(catcher->Damage(), 7);
    EXPECT_EQ(catcher->LevelText()->text(), "3");
    EXPECT_EQ(catcher->InnerImage()->sprite().name, "BadgeInner03");
    EXPECT_EQ(catcher->OutlineImage()->sprite().name, "BadgeOutline03");
    // Destruction is only requested here. No frame has passed yet, so the reference to the ball
    // can still be used.
    EXPECT_TRUE(ball.destroyRequested());
    // The body keeps the bought level's look.
    EXPECT_EQ(activeIndex(catcher->BodyParts()), 1);
    catcher->UpdateHealth(2);
    EXPECT_EQ(catcher->Health(), 16);
    // The badge still measures against the 14 health of level 2: 1 - 16/14 is below zero and shows
    // as 0. Measured against 18 it would already be about 0.11.
    EXPECT_EQ(catcher->InnerImage()->fillAmount(), 0.0f);
}

TEST_F(BoardFixture, OwnBallChangesNothing) {
    launchBoard(savedSquad({{0, 4}}));
    game::Player* unit = unitOn(0);
    // Index 1 is the ball that a level 4 unit shows, so this is the one it would meet in play. It
    // must neither raise its owner nor be used up.
    platform::GameObject& own = *unit->BallsList()[1];
    unit->UpgradePlayer(*own.getComponent<platform::Collider>());
    EXPECT_EQ(unit->ShownLevel(), 4);
    EXPECT_EQ(unit->Health(), 22);
    EXPECT_FALSE(own.destroyRequested());
}

}  // namespace
}  // namespace tz::quarn::testing
