/*
 * Runs small scenes through engine frames and checks when hooks fire, when handles become empty,
 * and how parents, prefabs, scene loads and game time behave. Components append lines to the
 * fixture's trace through a global pointer, which SetUp sets before any scene is loaded. A test
 * that wants objects made by the scene itself sets the build function before load(), because the
 * scene's recipe calls it while loading; the others add objects to the empty scene afterwards.
 * Transform and time rules are checked by value, without the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/prefab.hpp"

namespace tz::quarn::platform {
namespace {

// Points to the running test's trace and is null otherwise, in which case hooks write nothing.
std::vector<std::string>* gLifecycleTrace = nullptr;

// Writes one line for each hook that runs, its name and the hook, as in "a:create", so order
// across several components can be compared as plain text.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}

protected:
    void onCreate() override { say("create"); }
    void onFirstFrame() override { say("first"); }
    void onFrame() override { say("frame"); }
    void onLateFrame() override { say("late"); }
    void onEnable() override { say("enable"); }
    void onDisable() override { say("disable"); }
    void onDestroy() override { say("destroy"); }

private:
    void say(const char* what) {
        if (gLifecycleTrace) gLifecycleTrace->push_back(name_ + ":" + what);
    }
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLifecycleTrace = &trace;
        // The recipe looks at build anew on each load, so a test can set it after SetUp. It is
        // checked because calling an empty std::function throws.
        engine.scenes().add("Test", [this](Scene& s) {
            if (build) build(s);
        });
    }
    // The trace is destroyed before the engine, which is declared first, so hooks run by the
    // engine's own end must not write to it.
    void TearDown() override { gLifecycleTrace = nullptr; }
    Scene& load() {
        engine.loadNow("Test");
        return *engine.scene();
    }

    Engine engine;
    std::vector<std::string> trace;
    std::function<void(Scene&)> build;
};

TEST_F(LifecycleTest, SceneLoadRunsAllCreationHooksBeforeAnyFirstFrameHook) {
    build = [](Scene& s) {
        s.createObject("a").addComponent<Recorder>("a");
        s.createObject("b").addComponent<Recorder>("b");
    };
    load();
    // Creation and enabling come as a pair for one component before the next, and both are done
    // within the load. The first-frame hooks wait for a frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    trace.clear();
    engine.frame(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:first", "b:first", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Scene& s = load();
    GameObject& o = s.createObject("x");
    Ref<Recorder> r = o.addComponent<Recorder>("x").ref<Recorder>();
    Ref<GameObject> handle = o.ref();
    Ref<Transform> t = o.transform().ref();
    engine.frame(1.0 / 60);
    trace.clear();
    s.destroy(o);
    EXPECT_TRUE(handle);  // still there until the frame ends
    engine.frame(1.0 / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(r);
    EXPECT_FALSE(t);
    // An object asked to go before a frame still gets that frame's hooks. Disabling comes before
    // destroying, and "x:first" is absent because it ran in the earlier frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"x:frame", "x:late", "x:disable", "x:destroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenEvenWhenBothAreRequested) {
    Scene& s = load();
    GameObject& parent = s.createObject("p");
    GameObject& child = s.createObject("c", &parent.transform());
    child.addComponent<Recorder>("c");
    Ref<GameObject> c = child.ref();
    s.destroy(parent);
    // The child can now be reached twice, through its parent and by its own request, and must
    // still be destroyed once.
    s.destroy(child);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(c);
    EXPECT_EQ(s.objectCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForCreationAndRunNoHooks) {
    Scene& s = load();
    GameObject& parent = s.createObject("p");
    // Under an inactive parent even the creation hook is put off, not just the enable hook.
    parent.setActive(false);
    GameObject& child = s.createObject("c", &parent.transform());
    child.addComponent<Recorder>("c");
    engine.frame(1.0 / 60);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    // The overdue hooks run inside setActive itself, with no frame in between.
    EXPECT_EQ(trace, (std::vector<std::string>{"c:create", "c:enable"}));
    trace.clear();
    parent.setActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, PrefabCopiesAreFreshTreesWithHooksAfterTheRecipe) {
    Scene& s = load();
    Prefab prefab("unit", [](GameObject& root) {
        GameObject& body = root.scene().createObject("body", &root.transform());
        body.addComponent<Recorder>("body");
        root.addComponent<Recorder>("root");
        // Marks the end of the recipe in the trace. Standing first there shows that both
        // components' hooks wait until the whole tree is built, so they can rely on finding its
        // other objects.
        gLifecycleTrace->push_back("recipe done");
    });
    GameObject& a = prefab.instantiate(s, Vec3(1, 2, 3));
    GameObject& b = prefab.instantiate(s);
    EXPECT_NE(a.findChild("body"), b.findChild("body"));
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "recipe done");
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPosition) {
    Scene& s = load();
    GameObject& p = s.createObject("p");
    p.transform().setPosition(Vec3(10, 0, 0));
    p.transform().setLocalScale(Vec3(2.0f));
    GameObject& o = s.createObject("o");
    o.transform().setPosition(Vec3(4, 4, 4));
    o.transform().setParent(&p.transform());
    EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-5f);
    // The parent stands at x = 10 with scale 2, so world x = 4 becomes (4 - 10) / 2 = -3 locally.
    // The local scale becomes one half, which keeps the world scale at 1.
    EXPECT_NEAR(o.transform().localPosition().x, -3.0f, 1e-5f);
    EXPECT_NEAR(o.transform().lossyScale().x, 1.0f, 1e-5f);
    // With false the local values are kept instead, so the local -3 becomes the world position.
    o.transform().setParent(nullptr, false);
    EXPECT_NEAR(o.transform().position().x, -3.0f, 1e-5f);
}

TEST_F(LifecycleTest, SceneLoadTakesEffectAfterTheFrameAndDiscardsEveryObject) {
    build = [](Scene& s) { s.createObject("entry").addComponent<Recorder>("e"); };
    Scene& first = load();
    Ref<GameObject> old = first.find("entry")->ref();
    engine.frame(1.0 / 60);
    ASSERT_TRUE(engine.requestLoad("Test"));
    // The request only notes the load. The old scene runs one more frame and is replaced after it.
    EXPECT_TRUE(old);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(old);
    // One load by load() and one by the request.
    EXPECT_EQ(engine.sceneLoads(), 2);
    // An unknown name is refused at once, and the log names it.
    EXPECT_FALSE(engine.requestLoad("Nowhere"));
    EXPECT_TRUE(engine.log().contains("Nowhere"));
}

TEST_F(LifecycleTest, GameTimeFollowsTheTimeScale) {
    load();
    engine.time().timeScale = 0.0f;
    engine.frame(0.5);
    engine.time().timeScale = 2.0f;
    engine.frame(0.5);
    // Real time ignores the scale: 0.5 + 0.5 = 1. Game time is 0.5 * 0 + 0.5 * 2 = 1, and the
    // frame at scale 0 is counted like any other.
    EXPECT_DOUBLE_EQ(engine.time().realtimeSinceStartup, 1.0);
    EXPECT_DOUBLE_EQ(engine.time().time, 1.0);
    EXPECT_EQ(engine.time().frameCount, 2u);
}

}  // namespace
}  // namespace tz::quarn::platform
