// Callbacks that change the world they are called from.
#include "physics_fixture.hpp"

#include "platform/core/scene.hpp"

namespace tz::quarn::platform::testing {
namespace {

using CallbackTest = PhysicsFixture;

TEST_F(CallbackTest, DestroyingOwnObjectInsideItsCallbackStopsFurtherReportsToIt) {
    BoxCollider& a = box("a", Vec3(0, 0, 0));
    box("b", Vec3(0.5f, 0, 0));
    box("c", Vec3(-0.5f, 0, 0));
    std::vector<std::string> second;
    // A second listener on the same object, writing to its own list. It must stay empty: a is
    // destroyed in the first listener, so not even the contact being delivered reaches the next
    // one.
    a.gameObject().addComponent<ReportLog>(second);
    a.gameObject().getComponent<ReportLog>()->react = [&](Collider& mine, Collider&) {
        mine.scene().destroy(mine.gameObject());
    };
    // a meets b first; after destroying itself it hears nothing more, but b and c still do.
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a", "c:contact:a", "b:contact:c", "c:contact:b"}));
    EXPECT_TRUE(second.empty());
    engine.frame(0.0);  // runs the deferred destruction
    EXPECT_EQ(scene().find("a"), nullptr);
    // Only b and c are left, and their overlap was already reported, so the next step is silent.
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_EQ(step(), Lines{});
}

TEST_F(CallbackTest, DestroyingTheColliderAloneInsideItsCallbackIsSafe) {
    BoxCollider& a = box("a", Vec3(0, 0, 0));
    box("b", Vec3(0.5f, 0, 0));
    // Only the collider goes, not its object. The object is still found after the frame below, and
    // b still gets its report about a.
    a.gameObject().getComponent<ReportLog>()->react = [&](Collider& mine, Collider&) { mine.scene().destroy(mine); };
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a"}));
    engine.frame(0.0);
    EXPECT_EQ(scene().find("a")->getComponent<Collider>(), nullptr);
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(CallbackTest, DisablingTheOtherSideSkipsItsReport) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.5f, 0, 0));
    scene().find("a")->getComponent<ReportLog>()->react = [&](Collider&, Collider& other) {
        // b's own report of this contact is still to come when a switches it off, and it is
        // dropped.
        other.setEnabled(false);
    };
    EXPECT_EQ(step(), Lines{"a:contact:b"});
    b.setEnabled(true);
    // Enabling b counts as a new entry. The callback then switches it off again, so once more only
    // a's line appears.
    EXPECT_EQ(step(), (Lines{"a:contact:b"}));
}

TEST_F(CallbackTest, DeactivatingAnObjectThatHasPendingReportsSkipsThem) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.5f, 0, 0));
    box("c", Vec3(1.0f, 0, 0));  // touches a and b
    scene().find("a")->getComponent<ReportLog>()->react = [&](Collider&, Collider&) {
        b.gameObject().setActive(false);
    };
    // b hears nothing once gone; c, still there, hears of b all the same.
    EXPECT_EQ(step(), (Lines{"a:contact:b", "a:contact:c", "c:contact:a", "c:contact:b"}));
}

TEST_F(CallbackTest, ColliderAddedInsideACallbackJoinsAtTheNextStep) {
    box("a", Vec3(0, 0, 0));
    box("b", Vec3(0.5f, 0, 0));
    scene().find("a")->getComponent<ReportLog>()->react = [&](Collider&, Collider&) {
        // Without the check, the report of "late" to a in the second step would create another box
        // of that name.
        if (!scene().find("late")) box("late", Vec3(0, 0, 0));
    };
    // "late" already overlaps both boxes but takes no part in the step that was running when it
    // was added.
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a"}));
    Lines next = step();
    EXPECT_EQ(next, (Lines{"a:contact:late", "late:contact:a", "b:contact:late", "late:contact:b"}));
}

TEST_F(CallbackTest, ACallbackThatStepsTheWorldAgainNestsInsideTheStepInProgress) {
    box("a", Vec3(0, 0, 0));
    box("b", Vec3(0.5f, 0, 0));
    bool nested = false;
    scene().find("a")->getComponent<ReportLog>()->react = [&](Collider&, Collider&) {
        // The inner step reports "late" to a and so calls this again; without the flag, each call
        // would add a box and step once more, without end.
        if (nested) return;
        nested = true;
        box("late", Vec3(0, 0, 0));
        world().simulate();
    };
    // The inner step reports only what is new to it, in full, before the outer step goes on
    // with the rest of its own reports.
    EXPECT_EQ(step(), (Lines{"a:contact:b", "a:contact:late", "late:contact:a", "b:contact:late", "late:contact:b",
                             "b:contact:a"}));
    // The three pairs are a with b, a with late and b with late. The next step finds them all
    // known, including those the inner step reported.
    EXPECT_EQ(world().overlapCount(), 3u);
    EXPECT_EQ(step(), Lines{});
}

TEST_F(CallbackTest, DestroyedObjectsAreForgottenAndSeenFreshWhenReplaced) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.5f, 0, 0));
    EXPECT_EQ(step().size(), 2u);
    scene().destroy(b.gameObject());
    engine.frame(0.0);
    // The replacement stands exactly where b stood. A leftover record of the old pair must not
    // make this one look already reported.
    box("b2", Vec3(0.5f, 0, 0));
    EXPECT_EQ(step(), (Lines{"a:contact:b2", "b2:contact:a"}));
}

TEST_F(CallbackTest, TheFrameLoopStepsPhysicsAndSceneLoadDropsEverything) {
    box("a", Vec3(0, 0, 0));
    box("b", Vec3(0.5f, 0, 0));
    // No direct call to the world here: the frame itself has to run the physics step.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(reports.size(), 2u);
    reports.clear();
    EXPECT_TRUE(engine.loadNow("Test"));
    // The colliders are gone as soon as the load returns, before another frame runs.
    EXPECT_EQ(world().colliderCount(), 0u);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace tz::quarn::platform::testing
