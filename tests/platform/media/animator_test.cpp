/*
 * Checks that an animator stores parameter changes at once but changes state only when a frame
 * ends. A trigger named after a state moves the animator there and is consumed, while any other
 * trigger stays set until it is reset. The tests set parameters on a fresh animator in Idle, step
 * the engine with frames() and read the state back.
 */
#include <gtest/gtest.h>

#include "media_fixture.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {
namespace {

AnimatorController unitController() {
    using T = AnimatorParameterType;
    // Run, BackStep and Hit are both triggers and states, Wave is a trigger without a state, and
    // Idle is a state without a trigger. The tests depend on this mix and on the order of both
    // lists.
    return {"Unit",
            {{"Run", T::Trigger}, {"Grounded", T::Bool}, {"BackStep", T::Trigger}, {"Speed", T::Float},
             {"Wave", T::Trigger}, {"Hit", T::Trigger}},
            {"Idle", "Run", "BackStep", "Hit"},
            ""};
}

class AnimatorTest : public MediaTest {
protected:
    // The base constructor has already loaded the scene, so this reference can be bound in the
    // initializer list; a scene loaded in SetUp would come too late.
    AnimatorTest() : animator(scene().createObject("Unit").addComponent<Animator>(unitController())) {}
    Animator& animator;
};

TEST_F(AnimatorTest, ParametersKeepTheControllersOrderSoAllTriggersCanBeReset) {
    animator.setTrigger("Run");
    animator.setTrigger("Wave");
    animator.setBool("Grounded", true);
    std::vector<std::string> walked;
    for (const auto& p : animator.parameters()) {
        walked.push_back(p.name);
        // Resetting during the walk means resetTrigger must not reorder or resize the parameter
        // list.
        if (p.type == AnimatorParameterType::Trigger) animator.resetTrigger(p.name);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Run", "Grounded", "BackStep", "Speed", "Wave", "Hit"}));
    EXPECT_FALSE(animator.isTriggerSet("Run"));
    EXPECT_FALSE(animator.isTriggerSet("Wave"));
    EXPECT_TRUE(animator.getBool("Grounded")) << "only triggers are reset";
    frames(1);
    EXPECT_EQ(animator.currentState(), "Idle") << "a reset trigger must not fire later";
}

TEST_F(AnimatorTest, NamesOutsideTheParameterListAreIgnored) {
    animator.setTrigger("Twerk");          // not a parameter of this controller
    animator.setTrigger("Grounded");       // a bool, not a trigger
    animator.setFloat("Run", 3.0f);        // a trigger, not a float
    EXPECT_FALSE(animator.isTriggerSet("Twerk"));
    EXPECT_FALSE(animator.getBool("Grounded"));
    EXPECT_FALSE(animator.isTriggerSet("Run"));
    frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, StateTriggerTakesEffectAtTheEndOfTheFrameWithItsStartTime) {
    EXPECT_EQ(animator.currentState(), "Idle") << "the first state is the entry";
    frames(3);
    animator.setTrigger("Run");
    EXPECT_TRUE(animator.isTriggerSet("Run"));
    EXPECT_EQ(animator.currentState(), "Idle") << "not before the frame ends";
    frames(1);
    EXPECT_EQ(animator.currentState(), "Run");
    EXPECT_FALSE(animator.isTriggerSet("Run")) << "consumed";
    EXPECT_DOUBLE_EQ(animator.stateTime(), engine.time().time);
    // Thirty frames of 1/60 s give 0.5 s, counted from the frame that made the switch.
    frames(30);
    EXPECT_NEAR(animator.stateElapsed(), 0.5, 1e-9);
}

TEST_F(AnimatorTest, LastStateTriggerOfAFrameWinsAndNonStateTriggersStaySet) {
    animator.setTrigger("Hit");
    animator.setTrigger("Wave");
    // BackStep is set last but stands before Hit in the controller's list, so the order of the
    // calls decides, not the list. Hit is used up as well and does not play a frame later.
    animator.setTrigger("BackStep");
    frames(1);
    EXPECT_EQ(animator.currentState(), "BackStep");
    EXPECT_FALSE(animator.isTriggerSet("Hit"));
    EXPECT_TRUE(animator.isTriggerSet("Wave")) << "no state answers it, so it waits for a reset";
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsTriggerUntilItRunsAgain) {
    animator.setEnabled(false);
    animator.setTrigger("Run");
    // This frame must neither act on the trigger nor clear it.
    frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.setEnabled(true);
    frames(1);
    EXPECT_EQ(animator.currentState(), "Run");
}

TEST_F(AnimatorTest, DestroyedAnimatorIsDroppedSafely) {
    animator.setTrigger("Run");
    scene().destroy(animator.gameObject());
    frames(2);  // the animation step must skip the destroyed one
    SUCCEED();
}

}  // namespace
}  // namespace tz::quarn::platform
