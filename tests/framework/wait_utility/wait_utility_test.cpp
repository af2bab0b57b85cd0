/*
 * Checks the timed waits of WaitUtility in two ways: started on an owner in a loaded scene and
 * driven by whole engine frames, or stepped by hand without a scheduler. The frame-driven tests
 * fix when a callback runs, in frames or in seconds; the stepped ones fix what a step yields and
 * how the step counter moves. The scene has to be loaded and the owner created before a routine
 * can be started on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/utility/wait_utility.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/routine_scheduler.hpp"

namespace tz::quarn::framework::utility {
namespace {

using platform::Yield;

class Owner : public platform::Component {};

class WaitUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](platform::Scene&) {});
        engine.loadNow("Test");
        owner = &engine.scene()->createObject("owner").addComponent<Owner>();
    }
    platform::RoutineScheduler& routines() { return engine.scene()->system<platform::RoutineScheduler>(); }
    platform::RoutineHandle start(std::unique_ptr<WaitRoutine> r) { return routines().startRoutine(*owner, std::move(r)); }
    // A frame lasts a quarter second, so four make one second; 0.25 is exact in binary and the
    // sums carry no rounding error.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.25);
    }
    std::uint64_t frame() const { return engine.time().frameCount; }

    platform::Engine engine;
    Owner* owner = nullptr;
};

TEST_F(WaitUtilityTest, EndOfNFrameRunsAfterExactlyThatManyFrameWaits) {
    struct Case {
        int frameCount;
        std::uint64_t runsAtFrame;  // 0: inside the start, before any frame
    };
    for (Case c : {Case{0, 0}, Case{-2, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.frameCount);
        // The engine keeps counting across the cases, so frames are measured from the case's own
        // start.
        const std::uint64_t base = frame();
        std::vector<std::uint64_t> ran;
        start(WaitUtility::WaitForEndOfNFrame(c.frameCount, [&] { ran.push_back(frame() - base); }));
        // Five frames outlast the longest wait of three, so the callback is done with ran before
        // ran goes out of scope, and a second run would show.
        frames(5);
        EXPECT_EQ(ran, std::vector<std::uint64_t>{c.runsAtFrame});
    }
}

TEST_F(WaitUtilityTest, RealTimeWaitsIgnoreAPausedClockGameTimeWaitsDoNot) {
    engine.time().timeScale = 0.0f;
    int ran = 0;
    platform::RoutineHandle real = start(WaitUtility::WaitForRealTime(1.0f));
    start(WaitUtility::WaitAndDo(1.0f, [&] { ++ran; }));
    // Three frames are 0.75 s of real time, short of the 1 s wait; the fourth reaches it exactly.
    frames(3);
    EXPECT_TRUE(routines().isRunning(real));
    frames(1);
    EXPECT_FALSE(routines().isRunning(real));
    frames(8);
    EXPECT_EQ(ran, 0);
    engine.time().timeScale = 1.0f;
    // Nothing was counted while the scale was 0: the wait still needs its full second, 4 times
    // 0.25 s.
    frames(3);
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(WaitUtilityTest, TwoStepOperationsYieldTheirWaitThenRunTheCallbackOnce) {
    int ran = 0;
    auto count = [&] { ++ran; };
    struct Case {
        const char* name;
        std::unique_ptr<WaitRoutine> routine;
        Yield::Kind waits;
    };
    std::vector<Case> cases;
    cases.push_back({"WaitAndDo", WaitUtility::WaitAndDo(2.0f, count), Yield::Kind::Seconds});
    cases.push_back({"WaitForEndOfFrame", WaitUtility::WaitForEndOfFrame(count), Yield::Kind::EndOfFrame});
    // The condition is false for good, yet the second step below runs the callback: step() doesn't
    // test the condition, which is left to whoever drives the routine.
    cases.push_back({"WaitUntil", WaitUtility::WaitUntil([] { return false; }, count), Yield::Kind::Until});
    cases.push_back({"WaitUntil with next",
                     WaitUtility::WaitUntil([] { return false; }, [](std::function<void()> next) { next(); }, count),
                     Yield::Kind::Until});
    platform::Time time;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran = 0;
        WaitRoutine& r = *c.routine;
        EXPECT_EQ(r.stepCounter(), WaitRoutine::kNotStarted);
        EXPECT_EQ(r.step(time).kind(), c.waits);
        EXPECT_EQ(r.stepCounter(), WaitRoutine::kWaiting);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(r.step(time).kind(), Yield::Kind::Done);
        EXPECT_EQ(r.stepCounter(), WaitRoutine::kFinished);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(r.step(time).kind(), Yield::Kind::Done);
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(WaitUtilityTest, RealTimeWaitYieldsTheIntegerZeroUntilItsTimeHasCome) {
    platform::Time time;
    time.realtimeSinceStartup = 10.0;
    auto r = WaitUtility::WaitForRealTime(0.5f);
    Yield first = r->step(time);
    EXPECT_EQ(first.kind(), Yield::Kind::Value);
    EXPECT_EQ(first.intValue(), 0);
    // 10.0 + 0.5 = 10.5: reaching the due time is enough, it needn't be passed.
    time.realtimeSinceStartup = 10.5;
    EXPECT_EQ(r->step(time).kind(), Yield::Kind::Done);
    EXPECT_EQ(r->stepCounter(), WaitRoutine::kFinished);
    EXPECT_EQ(WaitUtility::WaitForRealTime(0.0f)->step(time).kind(), Yield::Kind::Done);
}

TEST_F(WaitUtilityTest, ResetIsNotSupportedAndChangesNothing) {
    int ran = 0;
    auto r = WaitUtility::WaitAndDo(0.0f, [&] { ++ran; });
    platform::Time time;
    r->step(time);
    EXPECT_FALSE(r->Reset());
    EXPECT_TRUE(engine.log().contains("Routine Reset: not supported"));
    // The counter stays at waiting, so the next step still finishes the routine and runs the
    // callback.
    EXPECT_EQ(r->stepCounter(), WaitRoutine::kWaiting);
    r->step(time);
    EXPECT_EQ(ran, 1);
}

TEST_F(WaitUtilityTest, StoppingOrDestroyingTheOwnerEndsTheWaitWithoutTheCallback) {
    int ran = 0;
    platform::RoutineHandle h = start(WaitUtility::WaitUntil([] { return true; }, [&] { ++ran; }));
    // The condition is already true, so only the stop, made before a frame runs, keeps the
    // callback back.
    routines().stopRoutine(h);
    start(WaitUtility::WaitAndDo(0.5f, [&] { ++ran; }));  // due after the owner has gone
    engine.scene()->destroy(owner->gameObject());
    frames(4);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace tz::quarn::framework::utility
