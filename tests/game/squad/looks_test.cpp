// The looks sit on top of the rules: a unit's body, its ball in the hand and a hazard's
// tier pieces move only their own look objects, never what the rules read (the unit's
// place, its balls' places, which the flight of a throw is timed from, the colliders).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/hazard_kinds.hpp"
#include "game/level/abs_enemy.hpp"
#include "game/level/hazard_look.hpp"
#include "game/squad/ball.hpp"
#include "game/squad/unit_bodies.hpp"
#include "game/squad/unit_look.hpp"
#include "platform/physics/box_collider.hpp"
#include "squad_fixture.hpp"

namespace tz::quarn::testing {
namespace {

class LooksTest : public SquadFixture {};

// Names of the gear pieces on the body a unit of `level` shows.
std::vector<std::string> gearOn(const game::Player& unit) {
    std::vector<std::string> names;
    // Bodies are stored by level minus one, so a level-4 unit reads entry 3.
    const platform::GameObject* body = unit.BodyParts()[static_cast<std::size_t>(unit.Level() - 1)].get();
    // Only direct children count, in child order, and a body that is gone gives an empty list.
    // Whatever is not one of the four base parts is taken for gear, so a new base part has to be
    // added to this filter.
    for (std::size_t i = 0; body && i < body->childCount(); ++i) {
        const std::string& n = body->child(i).name();
        if (n != "Torso" && n != "Head" && n != "Eye" && n != "Mouth") names.push_back(n);
    }
    return names;
}

TEST_F(LooksTest, EveryThreeLevelsABodyGrowsAndPutsOnMoreGear) {
    struct Case {
        int level;
        std::vector<std::string> gear;
    };
    // The rows sit on the edges of the steps: 3 is still bare and 4 has the first gear. The lists
    // are compared in order and with repeats, so the two shoulder pads count separately.
    const std::vector<Case> cases = {
        {1, {}},
        {3, {}},
        {4, {"Helmet", "Crest"}},
        {7, {"Helmet", "Crest", "ShoulderPad", "ShoulderPad"}},
        {10, {"Helmet", "Crest", "ShoulderPad", "ShoulderPad", "Blade", "Guard", "Hilt"}},
        {15, {"Helmet", "Crest", "ShoulderPad", "ShoulderPad", "Blade", "Guard", "Hilt", "Cape"}},
    };
    for (const Case& c : cases) {
        // The helper needs this-> because the local variable has the same name and would hide it.
        game::Player& unit = this->unit(c.level, 0, platform::Vec3(0.0f));
        EXPECT_EQ(gearOn(unit), c.gear) << "level " << c.level;
    }
    // Scale and top have to rise with every single level, also between two levels that wear the
    // same gear.
    for (int level = 2; level <= game::kUnitLevels; ++level) {
        EXPECT_GT(game::unitBodyScale(level), game::unitBodyScale(level - 1));
        EXPECT_GT(game::unitBodyTop(level), game::unitBodyTop(level - 1));
    }
}

// Every piece of the figure is skinned, so the poses move it with the body.
TEST_F(LooksTest, EveryPieceOfEveryBodyAndTheBallInTheHandIsPosedWithTheFigure) {
    game::Player& unit = this->unit(15, 0, platform::Vec3(0.0f));
    std::vector<platform::MeshRenderer*> plain;
    unit.gameObject().getComponentsInChildren(plain, true);
    EXPECT_TRUE(plain.empty()) << plain.size() << " pieces would stand still while the body moves";
}

TEST_F(LooksTest, TheBallRidesInTheHandWhileItsOwnPlaceStaysWhereThrowsAreTimedFrom) {
    game::Player& unit = this->unit(8, 0, platform::Vec3(1.0f, 0.0f, 3.0f));
    start(unit);
    stepSeconds(0.5);
    // Entry 2 is the ball a level-8 unit shows; the check that it is active fails if that mapping
    // moves.
    const platform::GameObject* ball = unit.BallsList()[2].get();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->activeSelf());
    // The unit has run on for half a second, so the ball's place is taken relative to it: straight
    // above, 1.45 up.
    const platform::Vec3 own = ball->transform().position() - unit.transform().position();
    EXPECT_NEAR(own.x, 0.0f, 1e-5f);
    EXPECT_NEAR(own.y, 1.45f, 1e-5f);
    EXPECT_NEAR(own.z, 0.0f, 1e-5f);
    const platform::GameObject* look = ball->getComponent<game::Ball>()->look().get();
    ASSERT_NE(look, nullptr);
    EXPECT_LT(look->transform().position().y, ball->transform().position().y) << "held low, in the hand";
    EXPECT_LT(look->transform().position().x, unit.transform().position().x) << "beside the body, not on the head";
    // Thrown, the look flies on the ball itself.
    ball->getComponent<game::Ball>()->OpenTrail();
    // The shift to the hand is dropped inside the OpenTrail call itself, as no frame is stepped
    // before this check.
    EXPECT_EQ(look->transform().localPosition(), platform::Vec3(0.0f));
}

TEST_F(LooksTest, AUnitFacesThePlayerOnTheBoardAndTurnsToRunAndIsDrawnHighWhenHeld) {
    game::Player& unit = this->unit(5, 0, platform::Vec3(0.0f));
    const game::UnitLook& look = *unit.gameObject().getComponent<game::UnitLook>();
    stepFrames(1);
    EXPECT_FLOAT_EQ(look.facingDegrees(), 180.0f);
    EXPECT_FLOAT_EQ(look.lift(), 0.0f);
    unit.transform().setPosition(platform::Vec3(0.0f, 1.0f, 0.0f));  // as a finger holds it
    // The lift is reached over time, hence the half second and the tolerance, while the unit's own
    // position must come out exactly as it was set.
    stepSeconds(0.5);
    EXPECT_NEAR(look.lift(), game::UnitLook::kHeldLift, 1e-3f);
    EXPECT_EQ(unit.transform().position(), platform::Vec3(0.0f, 1.0f, 0.0f)) << "the look moves no unit";
    // The unit is put down before the start, so the lift has to return to 0 while the facing turns
    // from 180 degrees to 0.
    unit.transform().setPosition(platform::Vec3(0.0f));
    start(unit);
    stepSeconds(0.6);
    EXPECT_NEAR(look.facingDegrees(), 0.0f, 1.0f);
    EXPECT_NEAR(look.lift(), 0.0f, 1e-3f);
}

TEST_F(LooksTest, AHazardShowsItsTierInPiecesAndItsBadgeButKeepsItsCollider) {
    struct Case {
        game::HazardKind kind;
        int level;
        const char* piece;  // a piece its tier adds, or none
    };
    const std::vector<Case> cases = {
        {game::HazardKind::Enemy, 1, nullptr},      {game::HazardKind::Enemy, 3, "Horn"},
        {game::HazardKind::Enemy, 5, "Spike"},      {game::HazardKind::Enemy, 7, "Crown"},
        {game::HazardKind::Obstacle, 2, nullptr},   {game::HazardKind::Obstacle, 4, "Band"},
        {game::HazardKind::Wall, 3, "Battlement"},  {game::HazardKind::Wall, 6, "IronBand"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engineReload());
        game::HazardSpec placed;
        placed.kind = c.kind;
        placed.level = c.level;
        placed.position = platform::Vec3(0.0f, 0.0f, 10.0f);
        // The size comes from the kinds table and stays in the spec, so the collider can be
        // compared with it after the look has been put on.
        placed.size = platform::Vec3(game::hazardKind(c.kind).width, game::hazardKind(c.kind).height,
                                     game::hazardKind(c.kind).depth);
        placeHazards({placed});
        stepFrames(1);
        platform::GameObject* hazard = scene().find(game::hazardKind(c.kind).objectName);
        ASSERT_NE(hazard, nullptr);
        const std::string name = std::string(game::hazardKind(c.kind).name) + " " + std::to_string(c.level);
        // The pieces are looked for only once the look reports itself applied, since before that a
        // missing child would prove nothing.
        ASSERT_TRUE(hazard->getComponent<game::HazardLook>()->applied()) << name;
        EXPECT_EQ(hazard->findChild("Badge") != nullptr, true) << name;
        if (c.piece) {
            EXPECT_NE(hazard->findChild(c.piece), nullptr) << name;
        } else {
            // Horn is a piece the level-3 enemy has, and a level-1 enemy must not show it yet.
            EXPECT_EQ(hazard->findChild("Horn"), nullptr) << name;
        }
        const auto* col = hazard->getComponent<platform::BoxCollider>();
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->size(), placed.size) << name << ": the look leaves the collider as the template has it";
    }
}

}  // namespace
}  // namespace tz::quarn::testing
