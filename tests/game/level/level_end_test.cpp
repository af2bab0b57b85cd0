// The level end: the finish line, the rows of stop slots filling front to back, the count
// over all rows and the celebration that plays once; and the enemies' approach volumes.
#include <gtest/gtest.h>

#include "game/content/physics_layers.hpp"
#include "game/level/enemy.hpp"
#include "game/level/level_end.hpp"
#include "game/level/level_end_celebrate.hpp"
#include "level_fixture.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"

namespace tz::quarn::testing {
namespace {

class LevelEndTest : public LevelFixture {
protected:
    // Looks the object up anew on each call, so the helpers follow the level placed last. A level
    // must have been placed first, as the result is used without a null check.
    game::LevelEnd& levelEnd() { return *scene().findWithTag("LevelEnd")->getComponent<game::LevelEnd>(); }
    game::LevelEndPiece& row(std::size_t i) { return *levelEnd().LevelEndPieces()[i]; }
    // A slot listens for units through its collider, so an enabled collider means the slot is
    // open.
    bool slotOn(std::size_t rowIndex, std::size_t slot) {
        return row(rowIndex).Colliders()[slot]->gameObject().getComponent<platform::Collider>()->enabled();
    }
    platform::Vec3 slotAt(std::size_t rowIndex, std::size_t slot) {
        return row(rowIndex).Colliders()[slot]->transform().position();
    }
    // Walks a unit through a row front to back, a frame at each slot, and leaves it where a
    // slot took it (a real unit stops there), or beyond the row.
    void runThroughRow(game::Player& u, std::size_t rowIndex) {
        // The counter covers all rows, so a change means that this unit was taken only as long as
        // no other unit reaches a slot during the walk.
        const std::int32_t before = levelEnd().LevelEndCounter();
        for (std::size_t s = 0; s < row(rowIndex).Colliders().size(); ++s) {
            moveTo(u, slotAt(rowIndex, s));
            // Stopping matters: a taken slot opens the next one, and walking on would bring the
            // same unit into it to be counted again.
            if (levelEnd().LevelEndCounter() != before) return;
        }
        moveTo(u, slotAt(rowIndex, 0) + platform::Vec3(0.0f, 0.0f, 30.0f));
    }
};

// If later slots listened from the start, a unit could stop in the middle of a row and leave a gap
// in front of or behind it.
TEST_F(LevelEndTest, OnlyTheFirstSlotOfEachRowListensAtFirst) {
    place(emptyLevel(2, 3));
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_TRUE(slotOn(r, 0));
        EXPECT_FALSE(slotOn(r, 1));
        EXPECT_FALSE(slotOn(r, 2));
    }
}

TEST_F(LevelEndTest, RowOfThreeTakesThreeUnitsAndLetsTheRestThrough) {
    place(emptyLevel(1, 3));
    for (int i = 0; i < 5; ++i) {
        game::Player& u = unit();
        stepFrames(1);
        runThroughRow(u, 0);
        // The index stops at the last slot while the counter goes one further: after units 1 to 5
        // the index reads 1, 2, 2, 2, 2 and the counter 1, 2, 3, 3, 3. The index alone therefore
        // can't tell whether the last slot is still free.
        EXPECT_EQ(row(0).SlotIndex(), std::min(i + 1, 2)) << "unit " << i + 1;
        EXPECT_EQ(levelEnd().LevelEndCounter(), std::min(i + 1, 3)) << "unit " << i + 1;
    }
    // The last slot closes as well, though no other follows it. That is what lets the fourth and
    // fifth units through.
    for (std::size_t s = 0; s < 3; ++s) EXPECT_FALSE(slotOn(0, s));
}

TEST_F(LevelEndTest, RowsOfDifferentLanesCountTogether) {
    place(emptyLevel(2, 3));
    game::Player& a = unit();
    // Starts to the side of the first unit and is then led through the second row. Each row moves
    // its own index, but both add to one counter.
    game::Player& b = unit(platform::Vec3(5.0f, 0.0f, -50.0f));
    stepFrames(1);
    runThroughRow(a, 0);
    runThroughRow(b, 1);
    EXPECT_EQ(row(0).SlotIndex(), 1);
    EXPECT_EQ(row(1).SlotIndex(), 1);
    EXPECT_EQ(levelEnd().LevelEndCounter(), 2);
}

TEST_F(LevelEndTest, ThingsThatAreNotUnitsChangeNothing) {
    place(emptyLevel(1, 3));
    // A ball: on its own layer, no Player component.
    platform::GameObject& ball = scene().createObject("Ball");
    ball.setLayer(game::layers::kBall);
    ball.addComponent<platform::BoxCollider>();
    stepFrames(1);
    // The ball visits the first slot, then the finish line at z = 50, then z = 51.5, where units
    // set off the celebration in the next test. One frame at each place gives the physics a chance
    // to report the contact.
    for (const platform::Vec3& at : {slotAt(0, 0), platform::Vec3(0.0f, 0.5f, 50.0f), platform::Vec3(0.0f, 0.5f, 51.5f)}) {
        ball.transform().setPosition(at);
        stepFrames(1);
    }
    EXPECT_EQ(levelEnd().LevelEndCounter(), 0);
    EXPECT_EQ(row(0).SlotIndex(), 0);
    EXPECT_TRUE(slotOn(0, 0));
    EXPECT_FALSE(find<game::LevelEndCelebrate>("LevelEndCelebrate")->IsConfettiPlay());
}

TEST_F(LevelEndTest, CelebrationPlaysOnceWhenManyArriveTogether) {
    place(emptyLevel(1, 3));
    std::vector<game::Player*> units;
    // Four units side by side at x = -2 to 1, all at z = -50.
    for (int i = 0; i < 4; ++i) units.push_back(&unit(platform::Vec3(static_cast<float>(i) - 2.0f, 0.0f, -50.0f)));
    stepFrames(1);
    // All positions change before a single frame step, so the four arrivals fall into the same
    // frame: -50 + 101.5 = 51.5. This checks that the once-only rule already holds within one
    // frame.
    for (game::Player* u : units) u->transform().setPosition(u->transform().position() + platform::Vec3(0.0f, 0.0f, 101.5f));
    stepFrames(1);
    auto& celebrate = *find<game::LevelEndCelebrate>("LevelEndCelebrate");
    EXPECT_TRUE(celebrate.IsConfettiPlay());
    auto& audio = static_cast<platform::RecordingAudioDevice&>(engine().get<platform::AudioDevice>());
    EXPECT_EQ(audio.count("clap"), 1u);
    std::size_t confetti = 0;
    for (const auto& e : scene().system<platform::EffectRecord>().played()) confetti += e.name == "Confetti";
    // One celebration plays two Confetti effects, so 2 here still means it ran once; four runs
    // would give 8.
    EXPECT_EQ(confetti, 2u);
    // Later arrivals, in later frames, do nothing either.
    for (game::Player* u : units) moveTo(*u, u->transform().position() + platform::Vec3(0.0f, 0.0f, -20.0f));
    // Having stepped back 20 units, they now enter again one after another, and the clap count
    // must not move.
    for (game::Player* u : units) moveTo(*u, u->transform().position() + platform::Vec3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(audio.count("clap"), 1u);
}

TEST_F(LevelEndTest, UnitTakingASlotStopsDancesAndEarnsThirty) {
    place(emptyLevel(1, 3));
    game::Player& u = unit();
    std::vector<std::int32_t> earned;
    int arrivals = 0;
    // The listeners are added before the unit moves, so no event can be missed. They capture
    // locals by reference, which must live as long as the unit can still raise events.
    u.OnMoneyTrigger.add([&](std::int32_t m) { earned.push_back(m); });
    u.OnLevelEnd.add([&] { ++arrivals; });
    stepFrames(1);
    moveTo(u, platform::Vec3(-2.0f, 0.0f, 50.0f));  // the finish line
    EXPECT_EQ(arrivals, 1);
    // Crossing the line reports the arrival but pays nothing; the 30 comes with the slot.
    EXPECT_TRUE(earned.empty());
    moveTo(u, slotAt(0, 0));
    // Comparing the whole list also proves that the money was paid once and in one sum.
    EXPECT_EQ(earned, std::vector<std::int32_t>{30});
    EXPECT_TRUE(triggered(u, "Twerk"));
    EXPECT_TRUE(u.Col()->isTrigger) << "a stopped unit no longer bumps into anything";
    EXPECT_FALSE(u.IsMoving());
}

// Unlike the celebration, the finish line has no once-only rule: three units crossing must give
// three arrivals, as each one reports its own.
TEST_F(LevelEndTest, EveryUnitCrossingTheFinishLineArrives) {
    place(emptyLevel(1, 3));
    int arrivals = 0;
    std::vector<game::Player*> units;
    for (int i = 0; i < 3; ++i) {
        units.push_back(&unit(platform::Vec3(static_cast<float>(i) - 1.0f, 0.0f, -50.0f)));
        units.back()->OnLevelEnd.add([&] { ++arrivals; });
    }
    stepFrames(1);
    for (game::Player* u : units) moveTo(*u, u->transform().position() + platform::Vec3(0.0f, 0.0f, 100.0f));
    EXPECT_EQ(arrivals, 3);
}

class ApproachVolumeTest : public LevelFixture {};

TEST_F(ApproachVolumeTest, UnitEnteringInFrontOfAnEnemyGetsReadyForTheFight) {
    game::LevelTemplate t = emptyLevel();
    // The box is 0.8 deep, so its front face lies at z = 20 - 0.4 = 19.6. The unit is later placed
    // at 18.8, which is 0.8 before that face.
    t.hazards.push_back({game::HazardKind::Enemy, 1, platform::Vec3(0.0f, 0.0f, 20.0f), platform::Vec3(0.8f, 1.6f, 0.8f), false});
    place(t);
    struct Case {
        int layer;
        bool reacts;
    } cases[] = {{game::layers::kPlayer, true}, {game::layers::kBall, false}, {platform::kDefaultLayer, false}};
    // All three cases use the same kind of unit and change just its layer, so the layer alone
    // decides whether the approach volume reacts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        game::Player& u = unit(platform::Vec3(0.0f, 0.0f, -50.0f), c.layer);
        // Set beforehand so that a reaction can be seen: entering the volume clears the flag, and
        // without this line a false flag would say nothing.
        u.SetIsHitEnemy(true);
        stepFrames(1);
        // Just in front of the enemy's face, not touching its solid box.
        moveTo(u, platform::Vec3(0.0f, 0.0f, 20.0f - 0.4f - 0.3f - 0.5f));
        EXPECT_EQ(u.IsHitEnemy(), !c.reacts);
        EXPECT_EQ(triggered(u, "Hit"), c.reacts);
        // The unit is removed and a frame run, so the next case meets an empty volume and its
        // entry is a fresh one.
        scene().destroy(u.gameObject());
        stepFrames(1);
    }
}

}  // namespace
}  // namespace tz::quarn::testing
