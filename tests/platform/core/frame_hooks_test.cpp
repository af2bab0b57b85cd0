// The per-frame passes call only components whose class has the hook, yet the order and the
// enable / start / destroy rules stay those of every component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {
namespace {

// Components are run by the engine and hold no link to the test, so their hooks reach its trace
// through this pointer. It points into the fixture and is null outside a test.
std::vector<std::string>* gTrace = nullptr;

// Text is dropped while no trace is set, so hooks may run at any time.
void say(const std::string& what) {
    if (gTrace) gTrace->push_back(what);
}

// Keeps every default hook, as most UI elements and colliders do.
class Quiet : public Component {};

// Its hook is private, out of reach of the code that decides whether the class has one.
class FrameOnly : public Component {
public:
    explicit FrameOnly(std::string name) : name_(std::move(name)) {}

private:
    void onFrame() override { say(name_); }
    std::string name_;
};

// Here the hook is protected, and the class serves as the base from which another inherits it.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string name) : name_(std::move(name)) {}

protected:
    void onLateFrame() override { say(name_); }

private:
    std::string name_;
};

// Has the hook through its base only.
class LateByBase : public LateOnly {
public:
    using LateOnly::LateOnly;
};

// Whether a class has a hook is settled at compile time from the class alone, whether the hook is
// private, protected or inherited. A wrong "keeps the default" would leave the component out of
// the pass, and its hook would never run.
static_assert(Component::keepsDefaultOnFrame<Quiet>() && Component::keepsDefaultOnLateFrame<Quiet>());
static_assert(!Component::keepsDefaultOnFrame<FrameOnly>() && Component::keepsDefaultOnLateFrame<FrameOnly>());
static_assert(Component::keepsDefaultOnFrame<LateByBase>() && !Component::keepsDefaultOnLateFrame<LateByBase>());

// Every hook traced; a test may add work to the first frame.
class Traced : public Component {
public:
    explicit Traced(std::string name) : name_(std::move(name)) {}
    // Called inside the first-frame pass, right after this component's own line is traced, so its
    // effects show up later in the same trace. Left empty, it adds nothing.
    std::function<void()> atFirstFrame;

protected:
    void onFirstFrame() override {
        say(name_ + ":first");
        if (atFirstFrame) atFirstFrame();
    }
    void onFrame() override { say(name_ + ":frame"); }
    void onLateFrame() override { say(name_ + ":late"); }
    void onEnable() override { say(name_ + ":enable"); }
    void onDisable() override { say(name_ + ":disable"); }

private:
    std::string name_;
};

class FrameHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        gTrace = &trace;
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
    }
    // Members are destroyed in reverse order, the trace before the engine. A hook run while the
    // engine is taken down must therefore find no pointer to the trace.
    void TearDown() override { gTrace = nullptr; }
    Scene& scene() { return *engine.scene(); }
    // The trace of one frame.
    std::vector<std::string> frame() {
        // Clearing first drops lines traced between frames, such as those of setEnabled, so the
        // result holds what happened inside this frame alone.
        trace.clear();
        engine.frame(1.0 / 60);
        return trace;
    }

    Engine engine;
    std::vector<std::string> trace;
};

using Names = std::vector<std::string>;

TEST_F(FrameHooksTest, HooksRunInCreationOrderWhileDestroyedOnesAreSqueezedOut) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 120; ++i) {
        GameObject& o = scene().createObject("o" + std::to_string(i));
        o.addComponent<Quiet>();
        o.addComponent<FrameOnly>("f" + std::to_string(i));
        // Objects 0, 30, 60 and 90 get a late hook, so the late list is short beside the 120
        // entries of the frame list.
        if (i % 30 == 0) o.addComponent<LateByBase>("l" + std::to_string(i));
        objects.push_back(o.ref());
    }
    // Works out the wanted trace from the objects still alive. The frame names come first and the
    // late names after them, because the late pass starts once the frame pass is done. Cutting the
    // first letter turns "o30" into the "30" of "f30" and "l30".
    auto expected = [&] {
        Names names;
        for (auto& o : objects) {
            if (o && !o->destroyRequested()) names.push_back("f" + o->name().substr(1));
        }
        for (auto& o : objects) {
            if (o && !o->destroyRequested() && o->getComponent<LateByBase>()) names.push_back("l" + o->name().substr(1));
        }
        return names;
    };
    EXPECT_EQ(frame(), expected());

    // Enough holes to squeeze the lists at the end of this frame.
    for (int i = 0; i < 120; ++i) {
        // Keeps 40 of the 120. The four objects with late hooks have indices divisible by 3, so
        // they all stay.
        if (i % 3 != 0) scene().destroy(*objects[i]);
    }
    // The requested objects go at the end of this frame, so the next frame is the first to run
    // without them.
    frame();
    EXPECT_EQ(frame(), expected());
    // Destroyed after the squeeze: each must leave exactly its own slot.
    scene().destroy(*objects[3]);
    scene().destroy(*objects[81]);
    // Takes just the LateByBase off object 60: "f60" must go on running while "l60" disappears.
    scene().destroy(objects[60]->component(2));
    frame();
    scene().createObject("n").addComponent<FrameOnly>("f-new");
    Names rest = expected();
    // The new object is not in the objects list, so its name is added by hand. It belongs after
    // the other frame names and before the late ones, of which l0, l30 and l90 are left, hence
    // three from the end.
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(rest.size()) - 3, "f-new");
    EXPECT_EQ(frame(), rest);
}

TEST_F(FrameHooksTest, ADisabledOrInactiveComponentGetsItsHooksWhenItComesBack) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Component&, bool)> set;
    };
    const Case cases[] = {
        {"component", [](GameObject&, Component& c, bool on) { c.setEnabled(on); }},
        {"object", [](GameObject& o, Component&, bool on) { o.setActive(on); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject& o = scene().createObject(k.name);
        o.addComponent<Quiet>();
        Traced& t = o.addComponent<Traced>("t");
        // Switched off before it ever ran, so its first-frame hook is still owed when it comes
        // back.
        k.set(o, t, false);
        EXPECT_EQ(frame(), Names{});
        EXPECT_EQ(frame(), Names{});
        k.set(o, t, true);
        EXPECT_EQ(frame(), (Names{"t:first", "t:frame", "t:late"}));
        k.set(o, t, false);
        EXPECT_EQ(frame(), Names{});
        k.set(o, t, true);
        // The first-frame hook runs once in a component's life, so the second return brings only
        // the frame and late hooks.
        EXPECT_EQ(frame(), (Names{"t:frame", "t:late"}));
        scene().destroy(o);
        // Destruction waits for the end of a frame. Without this one the object would still be
        // there in the next case and its lines would mix into that trace.
        frame();
        trace.clear();
    }
}

TEST_F(FrameHooksTest, FirstFrameHooksFollowWhatEarlierFirstFrameHooksEnableOrDisable) {
    Traced& a = scene().createObject("a").addComponent<Traced>("a");
    Traced& b = scene().createObject("b").addComponent<Traced>("b");
    Traced& c = scene().createObject("c").addComponent<Traced>("c");
    b.setEnabled(false);
    a.atFirstFrame = [&] {
        b.setEnabled(true);   // starts in this same pass
        c.setEnabled(false);  // was due, now waits until enabled again
    };
    // The enable and disable lines stand between "a:first" and "b:first" because those hooks run
    // inside the setEnabled calls. The pass then looks at the state as it is by now: b is started,
    // c is passed over.
    EXPECT_EQ(frame(), (Names{"a:first", "b:enable", "c:disable", "b:first", "a:frame", "b:frame", "a:late", "b:late"}));
    EXPECT_EQ(frame(), (Names{"a:frame", "b:frame", "a:late", "b:late"}));
    c.setEnabled(true);
    // The first-frame pass is over before the frame pass begins, so "c:first" leads. After that c
    // is back in its place by creation order.
    EXPECT_EQ(frame(), (Names{"c:first", "a:frame", "b:frame", "c:frame", "a:late", "b:late", "c:late"}));
}

TEST_F(FrameHooksTest, AComponentDestroyedBeforeItsFirstFrameNeverRunsAndLeavesNoTrace) {
    GameObject& parent = scene().createObject("p");
    parent.setActive(false);
    GameObject& waiting = scene().createObject("w", &parent.transform());
    waiting.addComponent<Traced>("w");
    Traced& disabled = scene().createObject("d").addComponent<Traced>("d");
    disabled.setEnabled(false);
    scene().createObject("a").addComponent<Traced>("a");
    frame();
    // Neither has had its first frame: one waits for its parent, the other for its own switch.
    scene().destroy(waiting);
    scene().destroy(disabled);
    frame();
    // If the destroyed child were still on a waiting list, activating its parent would now bring
    // it up.
    parent.setActive(true);
    EXPECT_EQ(frame(), (Names{"a:frame", "a:late"}));
    scene().createObject("n").addComponent<Traced>("n");
    EXPECT_EQ(frame(), (Names{"n:first", "a:frame", "n:frame", "a:late", "n:late"}));
}

}  // namespace
}  // namespace tz::quarn::platform
