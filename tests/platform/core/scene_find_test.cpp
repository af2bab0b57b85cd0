// Scene::find reads a name index kept up as objects are made, renamed, moved and
// destroyed; it must answer as a walk of the tree would: the first object of the name,
// depth first, parents before children, siblings in order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {
namespace {

// The answer of a walk over the whole tree, which the index stands in for.
GameObject* walkFind(const GameObject& o, const std::string& name) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject& c = o.child(i);
        if (c.name() == name) return &c;
        if (GameObject* found = walkFind(c, name)) return found;
    }
    return nullptr;
}

GameObject* walkFind(const Scene& s, const std::string& name) {
    for (std::size_t i = 0; i < s.rootCount(); ++i) {
        GameObject& r = s.root(i);
        if (r.name() == name) return &r;
        if (GameObject* found = walkFind(r, name)) return found;
    }
    return nullptr;
}

class SceneFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](Scene&) {});
        engine.loadNow("Test");
    }
    Scene& scene() { return *engine.scene(); }
    void endFrame() { engine.frame(1.0 / 60); }

    Engine engine;
};

TEST_F(SceneFindTest, TwoObjectsOfOneNameAnswerInTreeOrderNotInOrderOfMaking) {
    Scene& s = scene();
    GameObject& first = s.createObject("first");
    GameObject& second = s.createObject("second");
    GameObject& late = s.createObject("Text", &second.transform());
    EXPECT_EQ(s.find("Text"), &late);
    // Made later, but under an earlier root: it comes first.
    GameObject& early = s.createObject("Text", &first.transform());
    EXPECT_EQ(s.find("Text"), &early);
    // A parent comes before its own child of the same name.
    GameObject& outer = s.createObject("Nest", &first.transform());
    s.createObject("Nest", &outer.transform());
    EXPECT_EQ(s.find("Nest"), &outer);
    // Moved to the end of the roots, the early one now comes last.
    early.transform().setParent(nullptr);
    EXPECT_EQ(s.find("Text"), &late);
    EXPECT_EQ(s.find("none"), nullptr);
}

TEST_F(SceneFindTest, ADestroyedObjectIsFoundUntilTheFrameEndsThenNoMore) {
    Scene& s = scene();
    GameObject& parent = s.createObject("parent");
    GameObject& child = s.createObject("Button", &parent.transform());
    GameObject& other = s.createObject("Button");
    s.destroy(parent);
    // As with the tree: the request leaves it in place until the end of the frame.
    EXPECT_EQ(s.find("Button"), &child);
    endFrame();
    EXPECT_EQ(s.find("parent"), nullptr);
    EXPECT_EQ(s.find("Button"), &other);
    s.destroy(other);
    endFrame();
    EXPECT_EQ(s.find("Button"), nullptr);
    // The name can be taken again.
    GameObject& again = s.createObject("Button");
    EXPECT_EQ(s.find("Button"), &again);
}

TEST_F(SceneFindTest, ARenamedObjectAnswersToItsNewNameOnly) {
    Scene& s = scene();
    GameObject& a = s.createObject("a");
    GameObject& b = s.createObject("b");
    a.setName("b");
    EXPECT_EQ(s.find("a"), nullptr);
    EXPECT_EQ(s.find("b"), &a);  // the earlier of the two now named b
    a.setName("c");
    EXPECT_EQ(s.find("b"), &b);
    EXPECT_EQ(s.find("c"), &a);
}

TEST_F(SceneFindTest, ALoadedSceneKnowsNoneOfThePreviousOnesObjects) {
    scene().createObject("Old");
    engine.loadNow("Test");
    EXPECT_EQ(scene().find("Old"), nullptr);
    GameObject& fresh = scene().createObject("Old");
    EXPECT_EQ(scene().find("Old"), &fresh);
}

// Many names shared by many objects, made, moved, renamed and destroyed at random: after
// every change the index answers as the walk does.
TEST_F(SceneFindTest, AnswersAsAWalkOfTheTreeThroughRandomChanges) {
    Scene& s = scene();
    const std::vector<std::string> names = {"a", "b", "c", "d"};
    std::mt19937 random(7u);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<Ref<GameObject>> objects;
    auto living = [&] {
        std::vector<GameObject*> out;
        for (const auto& r : objects) {
            if (GameObject* o = r.get(); o && !o->destroyRequested()) out.push_back(o);
        }
        return out;
    };
    for (int change = 0; change < 600; ++change) {
        const std::vector<GameObject*> alive = living();
        const std::size_t kind = alive.empty() ? 0 : pick(5);
        if (kind <= 1) {
            Transform* parent = alive.empty() || pick(4) == 0 ? nullptr : &alive[pick(alive.size())]->transform();
            objects.push_back(s.createObject(names[pick(names.size())], parent).ref());
        } else if (kind == 2) {
            GameObject* o = alive[pick(alive.size())];
            Transform* parent = pick(3) == 0 ? nullptr : &alive[pick(alive.size())]->transform();
            o->transform().setParent(parent);  // refused when it would make a cycle
        } else if (kind == 3) {
            alive[pick(alive.size())]->setName(names[pick(names.size())]);
        } else if (pick(3) == 0) {
            s.destroy(*alive[pick(alive.size())]);
            if (pick(2) == 0) endFrame();
        }
        for (const std::string& name : names) {
            ASSERT_EQ(s.find(name), walkFind(s, name)) << "change " << change << ", name " << name;
        }
    }
}

}  // namespace
}  // namespace tz::quarn::platform
