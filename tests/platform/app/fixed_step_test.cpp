// The one clock and the finger queue that every host shares.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/fixed_step_clock.hpp"
#include "platform/app/step_input.hpp"

namespace tz::quarn::platform {
namespace {

constexpr double kStep = FixedStepClock::kStepSeconds;

// Steps run by each frame of a display whose frames come at `times`.
std::vector<int> stepsAt(const std::vector<double>& times) {
    FixedStepClock clock;
    std::vector<int> steps;
    for (double t : times) steps.push_back(clock.advance(t));
    return steps;
}

TEST(FixedStepClock, DisplayFramesRunTheStepsThatBecameDue) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<int> steps;
    } cases[] = {
        {"the first frame starts the clock", {5.0}, {0}},
        {"60 Hz: one a frame", {0, kStep, 2 * kStep, 3 * kStep}, {0, 1, 1, 1}},
        {"30 Hz: two a frame", {0, 2 * kStep, 4 * kStep}, {0, 2, 2}},
        {"144 Hz: none until a step is due", {0, 1 / 144.0, 2 / 144.0, 3 / 144.0, 5 / 144.0}, {0, 0, 0, 1, 1}},
        {"vsync jitter around 60 Hz never gives 0 then 2",
         {0, kStep * 1.03, kStep * 1.99, kStep * 3.02, kStep * 3.98},
         {0, 1, 1, 1, 1}},
        {"a stall runs at most the cap and drops the rest", {0, 2.0, 2.0 + kStep}, {0, FixedStepClock::kMostSteps, 1}},
        {"a clock going back runs nothing", {1.0, 0.5, 1.0 + kStep}, {0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(stepsAt(c.times), c.steps) << c.what;
}

TEST(FixedStepClock, EventsMapToTheStepAfterThemWhateverTheFrames) {
    FixedStepClock clock;
    clock.advance(10.0);
    EXPECT_EQ(clock.stepAt(10.0), 0);
    EXPECT_EQ(clock.stepAt(10.0 + 0.5 * kStep), 1);
    EXPECT_EQ(clock.stepAt(10.0 + kStep), 1);  // on a boundary: that step
    clock.advance(10.0 + 3.5 * kStep);
    EXPECT_EQ(clock.stepsRun(), 3);
    EXPECT_EQ(clock.stepAt(10.0), 3);  // a late event waits for the next step, never the past
    // Steps run by hand move the clock along: real time goes on from there.
    clock.ranApart(60);
    EXPECT_EQ(clock.advance(10.0 + 4.5 * kStep), 1);
    // The time a hidden page was away does not count.
    clock.resume(500.0);
    EXPECT_EQ(clock.advance(500.0 + 0.4 * kStep), 0);
    EXPECT_EQ(clock.advance(500.0 + 1.1 * kStep), 1);
}

TEST(StepInput, OneEventAStepOneFingerAndMovesMerged) {
    StepInput input;
    input.press(7, Vec2(1, 1), 4);
    input.press(8, Vec2(9, 9), 4);   // a second finger is ignored while the first is down
    input.move(8, Vec2(9, 8), 4);
    input.move(7, Vec2(2, 2), 4);    // waits behind the press: one a step
    input.move(7, Vec2(3, 3), 4);    // would wait behind that move: merges into it
    input.release(7, 4);             // lifts where the finger last was
    input.release(8, 4);
    EXPECT_FALSE(input.take(3)) << "nothing before its step";
    struct Want {
        std::int64_t step;
        FingerPhase phase;
        float x;
    } want[] = {{4, FingerPhase::Down, 1}, {5, FingerPhase::Move, 3}, {6, FingerPhase::Up, 3}};
    for (const Want& w : want) {
        auto e = input.take(w.step);
        ASSERT_TRUE(e) << w.step;
        EXPECT_EQ(e->phase, w.phase) << w.step;
        EXPECT_EQ(e->finger, 0);
        EXPECT_EQ(e->screen.x, w.x) << w.step;
        EXPECT_FALSE(input.take(w.step)) << "at most one a step";
    }
    EXPECT_TRUE(input.empty());
    input.press(8, Vec2(5, 5), 10);  // once lifted, any finger may press
    EXPECT_TRUE(input.fingerDown());
}

}  // namespace
}  // namespace tz::quarn::platform
