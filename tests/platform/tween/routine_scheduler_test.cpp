/*
 * Runs routines through real engine frames of a quarter second and records in which frame and
 * phase their steps happen. A test hands startRoutine a function that receives the step's index
 * and returns a Yield, which says what to wait for before the next step. The first step runs
 * inside startRoutine itself; later ones run while frames() drives the engine. PhaseMarker
 * remembers the last per-frame hook that ran, and at() joins it to the frame count, so "2:late"
 * means after the late hooks of frame 2.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/tween/routine_scheduler.hpp"

namespace tz::quarn::platform {
namespace {

// Runs `body(stepIndex)` at every step.
class Scripted : public Routine {
public:
    explicit Scripted(std::function<Yield(int)> body) : body_(std::move(body)) {}
    // The index counts from 0 and has already moved on when the body runs.
    Yield step(const Time&) override { return body_(steps_++); }

private:
    std::function<Yield(int)> body_;
    int steps_ = 0;
};

std::unique_ptr<Routine> script(std::function<Yield(int)> body) { return std::make_unique<Scripted>(std::move(body)); }

// Tells a step whether it runs before or after the late per-frame hooks.
class PhaseMarker : public Component {
public:
    // Keeps its value until the next hook changes it, so a step that reads "frame" ran after this
    // component's onFrame and before its onLateFrame.
    std::string phase = "start-up";

protected:
    void onFrame() override { phase = "frame"; }
    void onLateFrame() override { phase = "late"; }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
        owner = &scene().createObject("owner").addComponent<PhaseMarker>();
    }
    Scene& scene() { return *engine.scene(); }
    // Looked up through the current scene at each call, because a scene load puts another scene,
    // with its own scheduler, in place.
    RoutineScheduler& routines() { return scene().system<RoutineScheduler>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.25);
    }
    std::string at() const { return std::to_string(engine.time().frameCount) + ":" + owner->phase; }

    Engine engine;
    // Points into the loaded scene, so it must not be used after a test loads the scene again.
    PhaseMarker* owner = nullptr;
    std::vector<std::string> trace;
};

TEST_F(RoutineTest, FirstStepRunsAtStartThenEachWaitEndsAtItsPointOfTheFrame) {
    // Step i returns waits[i]. Yielding a plain value waits one frame like nextFrame: the step at
    // frame 1 returns value(0) and the following one runs at frame 2. The endOfFrame wait then
    // ends within that same frame.
    const std::vector<Yield> waits = {Yield::nextFrame(), Yield::value(0), Yield::endOfFrame(), Yield::seconds(0.5f),
                                      Yield::done()};
    RoutineHandle h = routines().startRoutine(*owner, script([&](int i) {
        trace.push_back(at());
        return waits[static_cast<std::size_t>(i)];
    }));
    frames(5);
    // Game time is 0.5 at frame 2, so the wait of 0.5 s ends at frame 4 (time 1.0).
    EXPECT_EQ(trace, (std::vector<std::string>{"0:start-up", "1:frame", "2:frame", "2:late", "4:frame"}));
    EXPECT_FALSE(routines().isRunning(h));
}

TEST_F(RoutineTest, AnEndOfFrameWaitEndsAtTheFirstEndOfFrameAfterItBegan) {
    // Begun in a per-frame hook of frame 1, the first wait ends with frame 1; the second,
    // begun at that end, ends with frame 2.
    struct Starter : Component {
        std::function<void()> once;
        void onFrame() override {
            // The function is taken out before it is called, so it runs in the first frame only,
            // and the moved-out copy stays alive for the length of the call.
            if (once) std::exchange(once, nullptr)();
        }
    };
    Starter& starter = scene().createObject("starter").addComponent<Starter>();
    // The first entry reads "1:frame" because the owner's hook has already run in frame 1 when the
    // starter's does; otherwise its phase would still be "start-up".
    starter.once = [&] {
        routines().startRoutine(starter, script([&](int i) {
            trace.push_back(at());
            return i < 2 ? Yield::endOfFrame() : Yield::done();
        }));
    };
    frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"1:frame", "1:late", "2:late"}));
}

TEST_F(RoutineTest, AConditionIsTestedOncePerFrameFromTheNextFrame) {
    int tests = 0;
    routines().startRoutine(*owner, script([&](int i) {
        trace.push_back(at());
        // Each test raises the counter, so it also shows how often the condition is asked: frames
        // 1, 2 and 3 give 1, 2 and 3, and a further test after the match would leave 4.
        return i == 0 ? Yield::until([&] { return ++tests == 3; }) : Yield::done();
    }));
    frames(5);
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"0:start-up", "3:frame"}));
}

TEST_F(RoutineTest, TheOwnersEndStopsTheRoutineWithoutAnotherStep) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject&)> end;
        int expectedSteps;  // the start, plus frame 1 when the object is still there
    };
    // A destroyed object stays until the end of the frame, so its routine still steps in frame 1.
    // Deactivation, of the object or of its parent, counts at once and leaves only the step at the
    // start.
    const std::vector<Case> cases = {
        {"destroyed", [](Scene& s, GameObject& o) { s.destroy(o); }, 2},
        {"deactivated", [](Scene&, GameObject& o) { o.setActive(false); }, 1},
        {"parent deactivated", [](Scene&, GameObject& o) { o.transform().parent()->gameObject().setActive(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene().createObject("parent");
        GameObject& object = scene().createObject("child", &parent.transform());
        Component& mine = object.addComponent<PhaseMarker>();
        int steps = 0;
        RoutineHandle h = routines().startRoutine(mine, script([&](int) {
            ++steps;
            return Yield::nextFrame();
        }));
        // A reference that gives null once the object is gone, so the destroyed case skips the
        // reactivation below without touching freed memory.
        Ref<GameObject> alive = object.ref();
        c.end(scene(), object);
        frames(2);
        if (GameObject* o = alive.get()) o->setActive(true);  // coming back does not revive it
        parent.setActive(true);
        frames(2);
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_FALSE(routines().isRunning(h));
    }
}

TEST_F(RoutineTest, StoppingWorksFromOutsideAndFromInsideTheRoutine) {
    int steps = 0;
    // Declared before the routine because the step captures it by reference. Step 0 runs before
    // startRoutine has returned, when this is still empty, so the routine stops itself at step 1.
    RoutineHandle self;
    self = routines().startRoutine(*owner, script([&](int i) {
        ++steps;
        if (i == 1) routines().stopRoutine(self);
        // Also returned by the step that has just stopped the routine; the wait must then be
        // ignored, which the count of 2 after three frames proves.
        return Yield::nextFrame();
    }));
    int otherSteps = 0;
    RoutineHandle other = routines().startRoutine(*owner, script([&](int) {
        ++otherSteps;
        return Yield::nextFrame();
    }));
    routines().stopRoutine(other);
    // An empty handle names no routine, and stopping it does nothing.
    routines().stopRoutine(RoutineHandle());
    frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(otherSteps, 1);
    EXPECT_EQ(routines().runningCount(), 0);
}

TEST_F(RoutineTest, ARoutineStartedInsideAStepRunsItsFirstStepAtOnceAndWaitsForTheNextFrame) {
    routines().startRoutine(*owner, script([&](int i) {
        trace.push_back("outer " + at());
        if (i == 1) {
            // Started while the scheduler is in the middle of stepping the outer routine. Its
            // first step runs at once, but its second must not be picked up in the same pass, so
            // it comes in frame 2.
            routines().startRoutine(*owner, script([&](int) {
                trace.push_back("inner " + at());
                return Yield::nextFrame();
            }));
        }
        return i < 1 ? Yield::nextFrame() : Yield::done();
    }));
    frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer 0:start-up", "outer 1:frame", "inner 1:frame", "inner 2:frame"}));
}

TEST_F(RoutineTest, BadStartsAreRefusedWithAWarning) {
    owner->gameObject().setActive(false);
    RoutineHandle h = routines().startRoutine(*owner, script([&](int) {
        ADD_FAILURE() << "stepped on an inactive owner";
        return Yield::done();
    }));
    EXPECT_FALSE(routines().isRunning(h));
    EXPECT_TRUE(engine.log().contains("Routine not started on PhaseMarker: 'owner' is inactive"));
    owner->gameObject().setActive(true);
    // The owner is active again by now, so the missing routine is the only ground for refusal.
    routines().startRoutine(*owner, nullptr);
    EXPECT_TRUE(engine.log().contains("Routine not started on PhaseMarker: no routine given"));
}

TEST_F(RoutineTest, ASceneLoadDropsEveryRoutine) {
    int steps = 0;
    routines().startRoutine(*owner, script([&](int) {
        ++steps;
        return Yield::nextFrame();
    }));
    // The same scene name still gives a fresh scene, without the old owner and its routines. The
    // one step counted is the one run by startRoutine.
    engine.loadNow("Test");
    frames(2);
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace tz::quarn::platform
