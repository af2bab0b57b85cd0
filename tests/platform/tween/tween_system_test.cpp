/*
 * Runs tweens and delayed calls through real engine frames and compares positions, callbacks and
 * log lines with values worked out by hand. The fixture loads an empty scene, and tweens() fetches
 * the tween system from whichever scene is current. A call such as moveX only registers the tween:
 * values change when frames() drives the engine, or at once through complete(). The returned
 * handle may be kept after the tween has ended, when its calls do nothing. Callbacks write to
 * captured locals, so these must live as long as the frames that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/tween/tween_settings.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::platform {
namespace {

// Frames of a quarter second keep the expected positions exact in binary floats.
constexpr double kFrame = 0.25;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
    }
    Scene& scene() { return *engine.scene(); }
    // Not to be kept across a scene load, as the system goes with its scene.
    TweenSystem& tweens() { return scene().system<TweenSystem>(); }
    Transform& object(const char* name = "target") { return scene().createObject(name).transform(); }
    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(seconds);
    }
    // Counts from the engine's creation and is never reset, so tests compare running totals.
    int warnings() { return static_cast<int>(engine.log().count(LogLevel::Warning)); }

    Engine engine;
};

TEST_F(TweenTest, MoveIsLinearThenLandsExactlyOnTheEndBeforeItsCallbackRunsOnce) {
    Transform& t = object();
    t.setPosition(Vec3(0.1f, 0.2f, 0.3f));
    const Vec3 end(1.7f, -2.9f, 100.0f / 3.0f);  // values a lerp at 1 would not hit exactly
    int calls = 0;
    Vec3 seenInCallback(0.0f);
    Tween tw = tweens().move(t.ref(), end, 1.0f).onComplete([&] {
        ++calls;
        seenInCallback = t.position();
    });
    // Two frames of a quarter second are half of the one-second move.
    frames(2);
    EXPECT_NEAR(t.position().x, 0.1f + (1.7f - 0.1f) * 0.5f, 1e-5f);
    EXPECT_TRUE(tw.isActive());
    frames(2);
    // Compared exactly, not nearly: the callback must already see the end value itself and not the
    // result of the last interpolation.
    EXPECT_EQ(seenInCallback, end);
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw.isActive());
    frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ATargetCallbackIsHandedTheArrivedTargetAfterThePlainOne) {
    Transform& t = object();
    std::vector<std::string> order;
    Transform* handed = nullptr;
    // The two onComplete calls differ in the parameter of the function given, and the second adds
    // to the first instead of replacing it.
    tweens().moveZ(t.ref(), 2.0f, 0.5f)
        .onComplete([&] { order.push_back("plain"); })
        .onComplete([&](Transform& arrived) {
            order.push_back("target");
            handed = &arrived;
        });
    frames(40);
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "target"}));
    EXPECT_EQ(handed, &t);

    // Killed, or its target destroyed, it is never called.
    int calls = 0;
    tweens().moveZ(t.ref(), 4.0f, 0.5f).onComplete([&](Transform&) { ++calls; }).kill();
    GameObject& doomed = scene().createObject("doomed");
    tweens().moveZ(doomed.transform().ref(), 4.0f, 0.5f).onComplete([&](Transform&) { ++calls; });
    // The object goes at the end of the first frame, while the tween needs two frames, so its
    // target is gone before it could complete.
    scene().destroy(doomed);
    frames(40);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, AxisMovesTouchOnlyTheirAxisAndLeaveTheOthersToOtherCode) {
    struct Case {
        int axis;
        // A pointer to a member function, so that one loop body can test the three axis moves.
        Tween (TweenSystem::*move)(Ref<Transform>, float, float);
    };
    for (Case c : {Case{0, &TweenSystem::moveX}, Case{1, &TweenSystem::moveY}, Case{2, &TweenSystem::moveZ}}) {
        SCOPED_TRACE(c.axis);
        Transform& t = object();
        (tweens().*c.move)(t.ref(), 10.0f, 1.0f);
        frames(2);
        Vec3 p = t.position();
        EXPECT_FLOAT_EQ(p[c.axis], 5.0f);
        // Somebody else moves the other axes half-way through; the tween keeps their values.
        int other = (c.axis + 1) % 3;
        p[other] = 7.0f;
        t.setPosition(p);
        frames(2);
        EXPECT_FLOAT_EQ(t.position()[c.axis], 10.0f);
        EXPECT_FLOAT_EQ(t.position()[other], 7.0f);
    }
}

TEST_F(TweenTest, MoveFollowsWorldSpaceLocalMoveFollowsTheParent) {
    Transform& parent = object("parent");
    // With the parent at x 10, a world target of x 1 puts the first child at local x -9, while a
    // local target of x 1 puts the second at world x 11.
    parent.setPosition(Vec3(10, 0, 0));
    Transform& a = scene().createObject("a", &parent).transform();
    Transform& b = scene().createObject("b", &parent).transform();
    tweens().move(a.ref(), Vec3(1, 2, 3), 0.5f);
    tweens().localMove(b.ref(), Vec3(1, 2, 3), 0.5f);
    frames(2);
    EXPECT_EQ(a.position(), Vec3(1, 2, 3));
    EXPECT_EQ(b.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(b.position(), Vec3(11, 2, 3));
}

TEST_F(TweenTest, KillStopsWhereItIsAndNeverCompletes) {
    Transform& t = object();
    int calls = 0;
    // One frame is a quarter of the duration, so the kill leaves z at 25 out of 100.
    Tween tw = tweens().moveZ(t.ref(), 100.0f, 1.0f).onComplete([&] { ++calls; });
    frames(1);
    tw.kill();
    frames(8);
    EXPECT_FLOAT_EQ(t.position().z, 25.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw.isActive());
    tw.kill();  // twice is harmless
    // Completing a killed tween must not bring it to its end or run its callback.
    tw.complete();
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, StaleHandlesDoNotReachATweenThatReusedTheirSlot) {
    Transform& t = object();
    Tween first = tweens().moveX(t.ref(), 1.0f, 0.25f);
    frames(1);
    // The rest of the test needs this: only a finished tween gives its slot back for the second
    // one to take.
    ASSERT_FALSE(first.isActive());
    Tween second = tweens().moveX(t.ref(), 5.0f, 1.0f);
    // The slot may now belong to the second tween, so this must do nothing. If it got through, x
    // would not reach 5.
    first.kill();
    first.onComplete([] { FAIL() << "registered through a stale handle"; });
    frames(4);
    EXPECT_FLOAT_EQ(t.position().x, 5.0f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbackEndlessLoopsCannotComplete) {
    Transform& t = object();
    int calls = 0;
    Tween once = tweens().moveY(t.ref(), 4.0f, 10.0f).onComplete([&] { ++calls; });
    // Takes effect without any frame: the end value is set and the callback has run when the call
    // returns.
    once.complete();
    EXPECT_FLOAT_EQ(t.position().y, 4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once.isActive());

    Tween endless = tweens().moveX(t.ref(), 4.0f, 1.0f).loops(-1, LoopType::Yoyo).onComplete([&] { ++calls; });
    // An endless loop has no end to jump to, so the call is ignored and the tween goes on.
    endless.complete();
    EXPECT_TRUE(endless.isActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TimeScaleZeroPausesGameTimeButNotRealTime) {
    struct Case {
        const char* name;
        bool realTime;
        float expectedX;
    };
    for (Case c : {Case{"game time", false, 0.0f}, Case{"real time", true, 2.0f}}) {
        SCOPED_TRACE(c.name);
        Transform& t = object();
        int calls = 0;
        // Both kinds of work, a move and a delayed call, are tied to the same clock in each case.
        tweens().moveX(t.ref(), 2.0f, 1.0f).realTime(c.realTime);
        tweens().delayedCall(1.0f, [&] { ++calls; }, c.realTime);
        engine.time().timeScale = 0.0f;
        frames(4);
        EXPECT_FLOAT_EQ(t.position().x, c.expectedX);
        EXPECT_EQ(calls, c.realTime ? 1 : 0);
        // Put back so that game time can catch up and so that the next case starts at normal
        // speed. What ran on real time is already finished and must not run again.
        engine.time().timeScale = 1.0f;
        frames(4);
        EXPECT_FLOAT_EQ(t.position().x, 2.0f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TweenTest, DelayedCallsCountTheirOwnClock) {
    // At half speed a game-time second takes two real seconds; a real-time one does not.
    engine.time().timeScale = 0.5f;
    // A frame adds 0.25 s of real time but 0.125 s of game time. The real call is due after 4
    // frames; the game call has 0.875 s after 7 and reaches 1 s at the eighth.
    std::vector<std::string> order;
    tweens().delayedCall(1.0f, [&] { order.push_back("game"); });
    tweens().delayedCall(1.0f, [&] { order.push_back("real"); }, true);
    frames(3);
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"real"}));
    frames(3);
    EXPECT_EQ(order.size(), 1u);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenTest, GameTimeRunsBeforeRealTimeWithinAFrame) {
    std::vector<std::string> order;
    // Registered first and still run second: the clock decides the order here, not the order of
    // creation.
    tweens().delayedCall(0.25f, [&] { order.push_back("real"); }, true);
    tweens().delayedCall(0.25f, [&] { order.push_back("game"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"game", "real"}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    Transform& t = object();
    tweens().moveX(t.ref(), 10.0f, 1.0f).delay(0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    t.setPosition(Vec3(6.0f, 0, 0));  // moved by somebody else during the delay
    frames(1);                        // the delay ends exactly here: the tween starts from 6
    EXPECT_FLOAT_EQ(t.position().x, 6.0f);
    // Half of the one second has passed since the start at 6, so x is 6 + (10 - 6) * 0.5 = 8.
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 8.0f);
    frames(2);
    EXPECT_FLOAT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTargetOrItsLinkedOwner) {
    GameObject& target = scene().createObject("target");
    GameObject& owner = scene().createObject("owner");
    int calls = 0;
    Tween move = tweens().moveZ(target.transform().ref(), 1.0f, 1.0f).onComplete([&] { ++calls; });
    // A delayed call has no target of its own, so linkTo gives it an object to end with.
    Tween call = tweens().delayedCall(1.0f, [&] { ++calls; }).linkTo(owner);
    frames(1);
    scene().destroy(target);
    scene().destroy(owner);
    frames(1);  // both objects go at the end of this frame
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(call.isActive());
    frames(8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, TweensOnAGoneTargetAreRefusedWithAWarning) {
    GameObject& target = scene().createObject("target");
    // Taken while the object is alive; after the next frame it refers to nothing.
    Ref<Transform> ref = target.transform().ref();
    scene().destroy(target);
    frames(1);
    // A refused tween still returns a handle that can be chained, but it is inactive and drops the
    // callback.
    Tween tw = tweens().move(ref, Vec3(1.0f), 1.0f).onComplete([] { FAIL(); });
    EXPECT_FALSE(tw.isActive());
    EXPECT_TRUE(engine.log().contains("Tween not started: its target is gone"));
    frames(8);
}

TEST_F(TweenTest, CallbacksMayKillCompleteOrStartTweensSafely) {
    Transform& t = object();
    int selfCalls = 0;
    int laterCalls = 0;
    // The three handles are declared first because the callback captures them by reference and
    // uses them when it runs, long after they have been assigned.
    Tween self;
    Tween later;
    Tween started;
    // Both fall due in the same frame; `self` was made first, so it runs first.
    self = tweens().delayedCall(0.25f, [&] {
        ++selfCalls;
        self.kill();      // already ending: no-op
        self.complete();  // no second run
        later.kill();     // due later in this same pass: it never completes
        started = tweens().moveX(t.ref(), 4.0f, 0.25f);
    });
    later = tweens().moveY(t.ref(), 1.0f, 0.25f).onComplete([&] { ++laterCalls; });
    frames(1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_FALSE(later.isActive());
    // The kill came before the second tween had its turn in this pass, so its target has not moved
    // at all.
    EXPECT_FLOAT_EQ(t.position().y, 0.0f);
    // A tween started inside the Tweens phase waits for the next frame.
    EXPECT_TRUE(started.isActive());
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 4.0f);
}

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
    float value = 0.0f;
    int calls = 0;
    Tween tw;
    // The handle is assigned before any frame runs, so the setter, which is first called during a
    // frame, finds it valid.
    tw = tweens()
             .floatTo([&] { return value; },
                      [&](float v) {
                          value = v;
                          if (v >= 0.5f) tw.kill();
                      },
                      1.0f, 1.0f)
             .onComplete([&] { ++calls; });
    frames(8);
    // The second frame writes 0.5 and kills the tween from within the setter. No later write
    // follows, and the end value 1 is not forced.
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CapacityIsPreallocatedKeptAcrossLoadsAndGrowsWithOneWarning) {
    tweens().setCapacity(2, 1);
    EXPECT_EQ(tweens().tweenCapacity(), 2);
    EXPECT_EQ(tweens().sequenceCapacity(), 1);
    // The new scene gets a new tween system, which must start with the capacity asked for before.
    engine.loadNow("Test");
    EXPECT_EQ(tweens().tweenCapacity(), 2);

    Transform& t = object();
    int calls = 0;
    // The third call no longer fits in a pool of 2, so the pool doubles to 4 with a warning and
    // nothing is dropped.
    for (int i = 0; i < 3; ++i) tweens().delayedCall(0.25f, [&] { ++calls; });
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(engine.log().contains("Tween capacity of 2 exceeded: the pool grows to 4"));
    // The fourth tween fits in the grown pool, so no second warning follows.
    tweens().moveX(t.ref(), 1.0f, 0.25f);
    EXPECT_EQ(warnings(), 1);
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);

    // Asking for 0 tweens adds a warning and leaves the pool at 4.
    tweens().setCapacity(0, 5);
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(tweens().tweenCapacity(), 4);
}

TEST_F(TweenTest, GrowingThePoolFromACallbackKeepsEveryTweenIntact) {
    tweens().setCapacity(1, 1);
    Transform& t = object();
    int done = 0;
    tweens().delayedCall(0.25f, [&] {
        // The pool has to grow many times while one of its own callbacks is running. That callback
        // must stay intact although the storage around it may move.
        for (int i = 0; i < 300; ++i) tweens().delayedCall(0.25f, [&] { ++done; });
        // Uses the captured reference after the growth, so it would fail if the running function
        // had been freed. It makes 1 in the first frame, and the 300 new calls follow in the
        // second.
        ++done;
    });
    frames(2);
    EXPECT_EQ(done, 301);
    // Shows that the grown pool still hands out working slots once hundreds have been given back.
    tweens().moveX(t.ref(), 3.0f, 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
}

TEST_F(TweenTest, ASceneLoadKillsEverythingWithoutCompletions) {
    int calls = 0;
    Tween tw = tweens().delayedCall(0.25f, [&] { ++calls; }, true);
    // Unlike loadNow this only asks for the load, which takes place later in the frame, after the
    // tweens have run.
    engine.requestLoad("Test");
    frames(1);  // the call falls due in this frame and runs, then the load happens
    EXPECT_EQ(calls, 1);
    // Needs two frames, but the load comes in the first, so this call is dropped without running.
    tw = tweens().delayedCall(0.5f, [&] { ++calls; });
    engine.requestLoad("Test");
    frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw.isActive());
    tw.kill();  // the old scene's system is gone: still harmless
}

TEST_F(TweenTest, LocalJumpArcsAboveTheLineAndEndsOnThePoint) {
    struct Case {
        int jumps;
        float power;
        std::vector<float> heights;  // above the straight line, after each quarter of the duration
    };
    // With one jump of power 2 the height is 4 * 2 * s * (1 - s): 1.5 at a quarter and 2 half-way.
    // With two jumps a quarter of the duration is the top of the first, so the full 3 is reached
    // there and 0 half-way.
    for (const Case& c : {Case{1, 2.0f, {1.5f, 2.0f, 1.5f, 0.0f}}, Case{2, 3.0f, {3.0f, 0.0f, 3.0f, 0.0f}}}) {
        SCOPED_TRACE(c.jumps);
        Transform& parent = object("parent");
        // Moved away from the origin so that a jump made in world space would miss the local
        // values expected below.
        parent.setPosition(Vec3(5, 0, 0));
        Transform& t = scene().createObject("ball", &parent).transform();
        t.setLocalPosition(Vec3(0, 1, 0));
        const Vec3 end(2.0f, 0.5f, 4.0f);
        tweens().localJump(t.ref(), end, c.power, c.jumps, 1.0f);
        for (int q = 1; q <= 4; ++q) {
            frames(1);
            float s = 0.25f * static_cast<float>(q);
            EXPECT_NEAR(t.localPosition().x, 2.0f * s, 1e-5f);
            EXPECT_NEAR(t.localPosition().z, 4.0f * s, 1e-5f);
            // The arc is added to the straight line from 1 to 0.5. At the first quarter of the
            // single jump that is 1 - 0.125 + 1.5 = 2.375.
            EXPECT_NEAR(t.localPosition().y, 1.0f + (0.5f - 1.0f) * s + c.heights[q - 1], 1e-5f);
        }
        EXPECT_EQ(t.localPosition(), end);
    }
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
    Transform& t = object();
    int calls = 0;
    tweens().moveX(t.ref(), 4.0f, 1.0f).loops(-1, LoopType::Yoyo).onComplete([&] { ++calls; });
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        seen.push_back(t.position().x);
    }
    // One pass of 1 s is four frames. The turning points 4 and 0 each appear once, because the
    // next frame already moves the other way.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(calls, 0);

    // A finite yoyo of an even count ends where it began.
    Transform& u = object();
    // The duration is that of one pass, so two passes of 0.5 s take four frames.
    tweens().moveX(u.ref(), 4.0f, 0.5f).loops(2, LoopType::Yoyo).onComplete([&] { ++calls; });
    frames(4);
    EXPECT_EQ(u.position().x, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    Transform& t = object();
    int calls = 0;
    // Without a loop type the passes start over from the beginning, and the callback waits for the
    // last one.
    tweens().moveX(t.ref(), 4.0f, 0.5f).loops(2).onComplete([&] { ++calls; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seen.push_back(t.position().x);
    }
    // Frame 2 ends the first pass exactly and already shows the start of the second, 0. After
    // frame 4 there is no further pass, so the end value 4 stays.
    EXPECT_EQ(seen, (std::vector<float>{2, 0, 2, 4}));
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePointWithTheGivenUp) {
    Transform& t = object();
    // The object faces +z at first, so the turn to +x is 90 degrees and two of the four frames
    // make 45.
    tweens().lookAt(t.ref(), Vec3(10, 0, 0), 1.0f);
    frames(2);
    // Half-way between facing +z and facing +x.
    EXPECT_NEAR(glm::dot(t.forward(), glm::normalize(Vec3(1, 0, 1))), 1.0f, 1e-5f);
    frames(2);
    EXPECT_NEAR(glm::dot(t.forward(), Vec3(1, 0, 0)), 1.0f, 1e-5f);

    // The up direction decides the roll; duration 0 turns at the first update.
    Transform& u = object();
    u.setPosition(Vec3(1, 1, 1));
    const Vec3 up(0, 0, 1);
    // From (1, 1, 1) this looks straight down. The given up is at a right angle to that direction,
    // so the object's own up must match it in full.
    tweens().lookAt(u.ref(), Vec3(1, -5, 1), 0.0f, Vec3(1, 0, 0));
    // This object already faces +x, so only the roll changes.
    tweens().lookAt(t.ref(), Vec3(10, 0, 0), 0.0f, up);
    frames(1);
    EXPECT_NEAR(glm::dot(u.forward(), Vec3(0, -1, 0)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(u.up(), Vec3(1, 0, 0)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(t.up(), up), 1.0f, 1e-5f);
}

TEST_F(TweenTest, FloatToDrivesAnyValueFromItsValueAtTheStart) {
    float alpha = 1.0f;
    // The getter supplies the start value, here 1, so one of the two frames brings it to 0.5.
    tweens().floatTo([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    frames(1);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, BadDurationsAreWarnedAboutAndTreatedAsZero) {
    Transform& t = object();
    int calls = 0;
    tweens().moveX(t.ref(), 3.0f, -1.0f).onComplete([&] { ++calls; });
    // NaN makes every ordered comparison false, so a plain test for a duration below zero would
    // let it through.
    tweens().delayedCall(std::nanf(""), [&] { ++calls; });
    EXPECT_EQ(warnings(), 2);
    // A duration of zero comes due at the first update, so one frame is enough for both.
    frames(1);
    EXPECT_EQ(t.position().x, 3.0f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tz::quarn::platform
