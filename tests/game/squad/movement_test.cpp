// The unit's forward run and step back: one speed for every start point, the 1-unit step
// back that restarts when bumped again, kills that leave the unit standing, the pause, and
// the collider switch of the level end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/game_content.hpp"
#include "platform/render/body_pose.hpp"
#include "squad_fixture.hpp"

namespace tz::quarn::testing {
namespace {

using game::Player;
using RunState = game::Player::RunState;

// The tests drive units directly through their move calls, step the headless host and read back z,
// the run state and the animation. Two rates run through the expected numbers: 0.6 s for each unit
// of track run forward, and 0.5 s for the one unit of a step back. Units that share a scene stand
// in lanes of their own, so contact does not disturb these values.
class MovementTest : public SquadFixture {};

// The times follow from 0.6 s a unit: from 10 the remaining 90 units take 54 s, from 40 the
// remaining 60 take 36 s. A run of one fixed duration would fail one of the two cases.
TEST_F(MovementTest, EveryStartPointRunsAtTheSameSpeedToTheEndOfTheTrack) {
    struct Case {
        float startZ;
        double secondsToEnd;
    };
    float lane = -2.0f;  // apart, so that they never meet
    for (const Case c : {Case{10.0f, 54.0}, Case{40.0f, 36.0}}) {
        lane += 2.0f;
        Player& p = unit(1, 0, platform::Vec3(lane, 0.0f, c.startZ));
        p.StartMove();
        EXPECT_EQ(p.runState(), RunState::Running);
        stepSeconds(c.secondsToEnd / 2);
        EXPECT_NEAR(z(p), c.startZ + (100.0f - c.startZ) / 2, 0.05f) << "from " << c.startZ;
        stepSeconds(c.secondsToEnd / 2 - 0.1);
        EXPECT_LT(z(p), 100.0f) << "from " << c.startZ;
        // This crosses the end, from 0.1 s before it to 0.1 s after, so the exact 100 shows that
        // the run neither overshoots nor stops short.
        stepSeconds(0.2);
        EXPECT_EQ(z(p), 100.0f) << "from " << c.startZ;
        EXPECT_EQ(p.runState(), RunState::Idle);
        // Only z moves.
        EXPECT_EQ(p.transform().position().x, lane);
        EXPECT_EQ(p.transform().position().y, 0.0f);
        EXPECT_EQ(animation(p), "Run");
    }
}

TEST_F(MovementTest, StepBackGoesOneUnitInHalfASecondThenRunsAgain) {
    Player& p = unit(1, 0, platform::Vec3(0.0f, 0.0f, 30.0f));
    p.StartMove();
    stepFrames(1);
    const float from = z(p);
    p.BackStepMove();
    EXPECT_TRUE(p.IsStepBack());
    EXPECT_EQ(p.runState(), RunState::SteppingBack);
    stepFrames(1);
    EXPECT_EQ(animation(p), "BackStep");
    // One frame of the half second is already spent, stepped so that the animator could act on the
    // trigger.
    stepSeconds(0.5 - kFrame);
    EXPECT_NEAR(z(p), from - 1.0f, 1e-4f);
    EXPECT_FALSE(p.IsStepBack());
    EXPECT_EQ(animation(p), "Run");
    EXPECT_EQ(p.runState(), RunState::Running);
    // At 0.6 s a unit this run makes up exactly the unit lost, so z is back at the value the step
    // began from.
    stepSeconds(0.6);
    EXPECT_NEAR(z(p), from - 1.0f + 0.6f / 0.6f, 0.05f);
}

TEST_F(MovementTest, ASecondStepBackStartsAFreshStepFromWhereTheUnitIs) {
    Player& p = unit(1, 0, platform::Vec3(0.0f, 0.0f, 30.0f));
    p.BackStepMove();
    stepSeconds(0.2);
    EXPECT_NEAR(z(p), 29.6f, 1e-3f);
    p.BackStepMove();
    // 0.2 s and 0.3 s add up to the moment the first step would have ended, so a leftover end of
    // it would show here as Running.
    stepSeconds(0.3);
    EXPECT_EQ(p.runState(), RunState::SteppingBack) << "the first step's end must not start the run";
    // The second step has now had its full 0.5 s and ends one unit behind 29.6, where it began,
    // not one unit behind 30.
    stepSeconds(0.2);
    EXPECT_NEAR(z(p), 28.6f, 1e-3f);
    EXPECT_EQ(p.runState(), RunState::Running);
}

TEST_F(MovementTest, KilledTweensLeaveTheUnitStanding) {
    Player& running = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    Player& stepping = unit(1, 1, platform::Vec3(1.0f, 0.0f, 10.0f));
    running.StartMove();
    stepping.BackStepMove();
    stepSeconds(0.2);
    running.KillMoveTween();
    stepping.KillBackStepTween();
    const float a = z(running);
    const float b = z(stepping);
    // A second is longer than a whole step back, so a step that outlived its kill would have
    // finished and begun the run by now.
    stepSeconds(1.0);
    EXPECT_EQ(z(running), a);
    EXPECT_EQ(z(stepping), b);
    EXPECT_EQ(running.runState(), RunState::Idle);
    EXPECT_EQ(stepping.runState(), RunState::Idle);
    EXPECT_EQ(animation(stepping), "BackStep") << "a killed step back starts no forward run";
}

TEST_F(MovementTest, NothingMovesWhileTheGameIsPaused) {
    Player& running = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    Player& stepping = unit(1, 1, platform::Vec3(1.0f, 0.0f, 10.0f));
    running.StartMove();
    stepping.BackStepMove();
    stepSeconds(0.1);
    const float a = z(running);
    const float b = z(stepping);
    engine().time().timeScale = 0.0f;
    stepSeconds(2.0);
    EXPECT_EQ(z(running), a);
    EXPECT_EQ(z(stepping), b);
    engine().time().timeScale = 1.0f;
    // With the 0.1 s before the pause this completes the 0.5 s of the step in game time; the 2 s
    // in between must not count.
    stepSeconds(0.4);
    EXPECT_NEAR(z(stepping), 9.0f, 1e-3f);
    EXPECT_GT(z(running), a);
}

// A running unit does not glide: it bounces from foot to foot, sways onto each and leans
// into the run, frame by frame on game time, and holds still with a paused game.
TEST_F(MovementTest, ARunningUnitBouncesSwaysAndLeansOnGameTimeAndHoldsWhenPaused) {
    game::registerGameContent();
    Player& runner = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    runner.StartMove();
    stepFrames(1);
    ASSERT_EQ(animation(runner), "Run");
    auto pose = [&runner] {
        const platform::Animator& a = *runner.Animators().front();
        return platform::bodyPose(a.currentState(), a.stateElapsed());
    };
    float lowest = 1.0f, highest = -1.0f, leftmost = 1.0f, rightmost = -1.0f, leastLean = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        const platform::Mat4 m = pose();
        // Column 1 of the matrix is the body's up axis and column 3 its position. Up tilting
        // toward x is the sway, and tilting toward +z, the way the unit runs, is the lean.
        const platform::Vec3 up = glm::normalize(platform::Vec3(m[1]));
        lowest = std::min(lowest, m[3].y);
        highest = std::max(highest, m[3].y);
        leftmost = std::min(leftmost, up.x);
        rightmost = std::max(rightmost, up.x);
        leastLean = std::min(leastLean, up.z);
    }
    EXPECT_GT(highest - lowest, 0.08f) << "bounce";
    EXPECT_LT(leftmost, -0.08f) << "sway";
    EXPECT_GT(rightmost, 0.08f) << "sway";
    EXPECT_GT(leastLean, 0.1f) << "leaning forward all the way";

    engine().time().timeScale = 0.0f;
    const platform::Mat4 held = pose();
    stepSeconds(0.5);
    EXPECT_EQ(pose(), held);
}

TEST_F(MovementTest, TheColliderIsSolidInTheRunAndATriggerAtTheLevelEnd) {
    Player& p = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    p.Col()->isTrigger = true;  // as a template may have it before the run
    p.StartMove();
    p.CloseColliderTrigger();
    EXPECT_FALSE(p.Col()->isTrigger);
    stepSeconds(0.5);
    p.KillMoveTween();
    p.OpenColliderTrigger();
    EXPECT_TRUE(p.Col()->isTrigger);
    EXPECT_EQ(p.runState(), RunState::Stopped);
}

TEST_F(MovementTest, AStepBackStillRunningWhenTheUnitStopsStartsTheRunAgain) {
    Player& p = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    p.BackStepMove();
    stepSeconds(0.1);
    p.OpenColliderTrigger();
    // This kill ends the forward run but leaves the step back alive, and it is the end of that
    // step, 0.5 s after its start, that sets the unit running.
    p.KillMoveTween();
    stepSeconds(0.5);
    EXPECT_EQ(p.runState(), RunState::Running);
}

}  // namespace
}  // namespace tz::quarn::testing
