/*
 * Checks the path of a queued finger event through one frame: claimers are asked first, and a
 * press that none takes makes a selection, is reported, and drags what is held until the finger
 * lifts. Most tests queue events, run a frame and compare the whole log, so an extra or misplaced
 * call fails as surely as a missing one. Events wait for the frame, so components are judged by
 * their state when it runs, not when the event was queued.
 */
#include "input_fixture.hpp"

#include <limits>

#include "platform/core/scene.hpp"

namespace tz::quarn::platform::testing {
namespace {

using TouchTest = InputFixture;

TEST_F(TouchTest, SelectionIsMadeBeforeTheDownReportAndClearedAfterTheUpReport) {
    // Taken once, while the unit is at rest: a held unit can move, and pixelOf would then give
    // another point for the release.
    Vec2 at = pixelOf(*unit);
    fingers->press(0, at);
    EXPECT_TRUE(log.empty());  // nothing happens before the frame's input phase
    frame();
    ASSERT_EQ(selector->selection().size(), 1u);
    EXPECT_EQ(selector->selection()[0].get(), unit);
    EXPECT_TRUE(input().isFingerDown(0));
    fingers->release(0, at);
    frame();
    // The up line still names the unit, so the selection outlives the reporter's callback; the
    // next check shows it is gone by the end of that same frame.
    EXPECT_EQ(log, (Lines{"down 0 held=unit", "up 0 held=unit"}));
    EXPECT_TRUE(selector->selection().empty());
    EXPECT_FALSE(input().isFingerDown(0));
}

TEST_F(TouchTest, PressOnNothingSelectableReportsWithAnEmptySelection) {
    fingers->press(0, pixelOf(*otherSlot));  // a slot carries no Selectable
    // Down and up queued in one frame must both be reported, in order, and not cancel out.
    fingers->release(0, pixelOf(*otherSlot));
    frame();
    EXPECT_EQ(log, (Lines{"down 0 held=", "up 0 held="}));
}

TEST_F(TouchTest, SelectableParentIsPickedThroughAChildCollider) {
    GameObject& squad = scene().createObject("squad");
    squad.transform().setPosition(Vec3(3, 0.5f, 0));
    squad.addComponent<Selectable>();
    GameObject& body = scene().createObject("body", &squad.transform());
    // The child sits at its parent's origin, so the parent's pixel hits the child's box. The box
    // has no Selectable of its own, yet the log must name the parent.
    body.transform().setLocalPosition(Vec3(0));
    body.addComponent<BoxCollider>();
    fingers->press(0, pixelOf(squad));
    frame();
    EXPECT_EQ(log, Lines{"down 0 held=squad"});
}

TEST_F(TouchTest, DisabledSelectorOrSelectablePicksNothing) {
    selector->setEnabled(false);
    fingers->press(0, pixelOf(*unit));
    fingers->release(0, pixelOf(*unit));
    selector->setEnabled(true);
    frame();
    // Enabled again before the frame: the events were handled then, with it enabled.
    EXPECT_EQ(log, (Lines{"down 0 held=unit", "up 0 held=unit"}));
    log.clear();

    selector->setEnabled(false);
    fingers->press(0, pixelOf(*unit));
    frame();
    EXPECT_EQ(log, Lines{"down 0 held="});
    // Finger 0 went down without a selection, so its release reports none even though the selector
    // is on again. Finger 1 then tries the disabled Selectable with an enabled selector.
    fingers->release(0, pixelOf(*unit));
    selector->setEnabled(true);
    unit->getComponent<Selectable>()->setEnabled(false);
    fingers->press(1, pixelOf(*unit));
    frame();
    EXPECT_EQ(log, (Lines{"down 0 held=", "up 0 held=", "down 1 held="}));
}

TEST_F(TouchTest, SelectorLayerMaskFiltersThePick) {
    // The unit is on kPlayerLayer, which this mask leaves out, so the press passes it by although
    // it is selectable and enabled.
    selector->layerMask = layerMask("Enemy");
    fingers->press(0, pixelOf(*unit));
    frame();
    EXPECT_EQ(log, Lines{"down 0 held="});
}

// The held object hangs at its drag height straight over what the finger shows: the point
// of a slot under it, the whole of another selectable object (however high on it the
// finger is), or the ground where nothing is; a downward ray from it finds that slot.
TEST_F(TouchTest, DragHoldsTheObjectOverWhatTheFingerShows) {
    GameObject& neighbour = unitAt("neighbour", Vec3(3.0f, 0.5f, 0.0f));
    neighbour.getComponent<DragBehaviour>()->setEnabled(false);
    unit->getComponent<DragBehaviour>()->pointMask = layerBit(kSlotLayer) | layerBit(kPlayerLayer);
    struct Case {
        const char* name;
        Vec3 shown;  // where the finger is, in the world
        Vec3 held;   // where the unit hangs
        const GameObject* below;
    };
    // On a slot the shown x and z are kept: 2.2 and 0.8 stay as they are. On the neighbour both
    // points lie on its front face at z = -0.5, yet the unit hangs over its centre, x = 3 and z =
    // 0, even when the finger is at x = 3.3.
    const Case cases[] = {
        {"on the other slot", {2.2f, 0.1f, 0.8f}, {2.2f, 2.0f, 0.8f}, otherSlot},
        {"on the unit standing on the other slot, low", {3.0f, 0.25f, -0.5f}, {3.0f, 2.0f, 0.0f}, otherSlot},
        {"on the unit standing on the other slot, high", {3.3f, 0.9f, -0.5f}, {3.0f, 2.0f, 0.0f}, otherSlot},
        {"on the ground beside the slots", {-4.0f, 0.0f, 1.0f}, {-4.0f, 2.0f, 1.0f}, nullptr},
    };
    fingers->press(0, pixelOf(*unit));
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fingers->move(0, pixelOf(c.shown));
        frame();
        const Vec3 held = unit->transform().position();
        EXPECT_NEAR(held.x, c.held.x, 1e-3f);
        EXPECT_NEAR(held.y, c.held.y, 1e-3f);
        EXPECT_NEAR(held.z, c.held.z, 1e-3f);
        // Masked to the slot layer, so the neighbour's box, which stands between the held unit and
        // the other slot, cannot be the hit.
        auto hit = scene().system<PhysicsWorld>().raycast(held, Vec3(0, held.y - 10, 0), 10.0f, layerBit(kSlotLayer));
        EXPECT_EQ(hit ? &hit->collider->gameObject() : nullptr, c.below);
    }

    // Without layers to show, only the ground counts: the finger over the neighbour shows
    // the ground behind it.
    unit->getComponent<DragBehaviour>()->pointMask = 0;
    // The line from the camera at (0, 12, -8) through this point meets the ground at about z =
    // 0.35. If the neighbour still counted, the unit would hang at its centre, z = 0, and fail the
    // check below.
    fingers->move(0, pixelOf(Vec3(3.0f, 0.5f, 0.0f)));
    frame();
    EXPECT_GT(unit->transform().position().z, 0.2f);
}

TEST_F(TouchTest, MovesWithoutASelectionOrDragBehaviourMoveNothing) {
    Vec3 before = unit->transform().position();
    fingers->press(0, pixelOf(*otherSlot));
    // The finger went down on a slot and holds nothing; passing over the unit later must not pick
    // it up.
    fingers->move(0, pixelOf(*unit));
    frame();
    EXPECT_EQ(unit->transform().position(), before);

    unit->getComponent<DragBehaviour>()->setEnabled(false);
    // Finger 0 is still down from the first half, and a press of a finger that is down is ignored.
    // Without this release nothing would be selected, and the disabled DragBehaviour would not be
    // put to the test.
    fingers->release(0, pixelOf(*unit));
    fingers->press(0, pixelOf(*unit));
    fingers->move(0, pixelOf(*otherSlot));
    frame();
    EXPECT_EQ(unit->transform().position(), before);
}

TEST_F(TouchTest, UiClaimerTakesItsPressesAndEverythingThatFollows) {
    FakeCanvas canvas("canvas", log);
    input().addClaimer(&canvas);
    fingers->press(0, Vec2(360, 100));
    // These two land outside the canvas's strip but still go to it, without a new question: the
    // press alone decides who owns the finger. Finger 1 is refused at the same pixel and goes on
    // to the board.
    fingers->move(0, pixelOf(*unit));
    fingers->release(0, pixelOf(*unit));
    fingers->press(1, pixelOf(*unit));
    fingers->release(1, pixelOf(*unit));
    frame();
    EXPECT_EQ(log, (Lines{"canvas asked 0 took", "canvas move 0", "canvas release 0", "canvas asked 1",
                          "down 1 held=unit", "up 1 held=unit"}));
    // The input system was given a pointer to a local object, so it is taken out before the canvas
    // leaves scope.
    input().removeClaimer(&canvas);
}

TEST_F(TouchTest, ClaimersAreAskedInRegistrationOrderAndMayLeaveAtAnyTime) {
    FakeCanvas first("first", log);
    FakeCanvas second("second", log);
    input().addClaimer(&first);
    input().addClaimer(&second);
    input().addClaimer(&first);  // once only
    fingers->press(0, Vec2(10, 10));
    frame();
    // The second canvas would take this press as well, but asking stops at the first that does.
    EXPECT_EQ(log, Lines{"first asked 0 took"});
    EXPECT_TRUE(input().isFingerClaimed(0));

    // A claimer that leaves while holding a finger gets none of its later events.
    input().removeClaimer(&first);
    // Removing a claimer twice, or a null one as at the end, must do nothing.
    input().removeClaimer(&first);
    fingers->move(0, Vec2(20, 10));
    fingers->release(0, Vec2(20, 10));
    // Now that the first canvas has left, the same spot falls to the second.
    fingers->press(1, Vec2(10, 10));
    frame();
    EXPECT_EQ(log, (Lines{"first asked 0 took", "second asked 1 took"}));
    input().removeClaimer(&second);
    input().removeClaimer(nullptr);
}

TEST_F(TouchTest, TwoFingersAreTrackedApartAndTheSecondStealsNothing) {
    fingers->press(0, pixelOf(*unit));
    fingers->press(1, pixelOf(*unit));
    frame();
    // Both fingers press the unit, but the one that came first keeps the selection. Finger 1 is
    // still reported with held=unit below, because the reporter describes the one shared selection
    // and not what that finger picked.
    EXPECT_EQ(selector->selectingFinger(), 0);
    EXPECT_EQ(input().fingersDown().size(), 2u);

    fingers->move(1, pixelOf(Vec3(3, 2, 0)));
    fingers->release(1, pixelOf(*unit));
    frame();
    EXPECT_NEAR(unit->transform().position().x, 0.0f, 1e-5f);  // finger 1 drags nothing
    EXPECT_EQ(selector->selection().size(), 1u);                // and clears nothing

    fingers->release(0, pixelOf(*unit));
    frame();
    EXPECT_EQ(log, (Lines{"down 0 held=unit", "down 1 held=unit", "up 1 held=unit", "up 0 held=unit"}));
    EXPECT_TRUE(selector->selection().empty());
}

TEST_F(TouchTest, NonsenseEventsAreDroppedWithoutCallbacks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FakeCanvas canvas("canvas", log);
    input().addClaimer(&canvas);
    struct Case {
        const char* name;
        // The right and above cases sit exactly on 720 and 1280, so a coordinate equal to the
        // limit must already count as outside.
        Vec2 at;
    } outside[] = {{"left", Vec2(-1, 640)},   {"below", Vec2(360, -0.5f)}, {"right", Vec2(720, 640)},
                   {"above", Vec2(360, 1280)}, {"NaN", Vec2(nan, 640)},     {"infinite", Vec2(1e30f, 1e30f)}};
    for (const Case& c : outside) {
        fingers->press(3, c.at);
        // These positions are valid, but the press was dropped, so the finger never went down and
        // its move and release must vanish too.
        fingers->move(3, pixelOf(*unit));
        fingers->release(3, pixelOf(*unit));
        frame();
        EXPECT_TRUE(log.empty()) << c.name;
        EXPECT_FALSE(input().isFingerDown(3)) << c.name;
    }
    // Lifted or moved without ever going down.
    fingers->move(7, pixelOf(*unit));
    fingers->release(7, pixelOf(*unit));
    frame();
    EXPECT_TRUE(log.empty());
    // A second press of a finger that is down changes nothing.
    fingers->press(0, Vec2(360, 100));
    fingers->press(0, pixelOf(*unit));
    fingers->release(0, pixelOf(*unit));
    // The first release lifted the finger, so this one has nothing to end and the canvas hears of
    // only one.
    fingers->release(0, pixelOf(*unit));
    frame();
    EXPECT_EQ(log, (Lines{"canvas asked 0 took", "canvas release 0"}));
    input().removeClaimer(&canvas);
}

TEST_F(TouchTest, SubscribersMayUnsubscribeAndDestroyInsideTheirCallback) {
    auto* down = scene().find("input")->getComponent<FingerDownReporter>();
    ListenerId token = 0;
    // The token is captured by reference because subscribe returns it only after the lambda is
    // built; a copy would still hold 0 when the callback unsubscribes.
    token = down->subscribe([&](const Finger&) {
        log.push_back("once");
        down->unsubscribe(token);
        scene().destroy(*unit);
    });
    Vec2 at = pixelOf(*unit);
    fingers->press(0, at);
    frame();
    EXPECT_EQ(log, (Lines{"down 0 held=unit", "once"}));
    // The held unit is gone now: dragging and releasing it must find nothing to touch.
    fingers->move(0, Vec2(100, 100));
    fingers->release(0, Vec2(100, 100));
    // The pixel was saved while the unit existed. Pressing there again must find nothing, and
    // "once" must not appear a second time.
    fingers->press(0, at);
    frame();
    EXPECT_EQ(log, (Lines{"down 0 held=unit", "once", "up 0 held=", "down 0 held="}));
}

TEST_F(TouchTest, DisabledReporterIsSilentAndNoCameraMeansNoPick) {
    scene().find("input")->getComponent<FingerUpReporter>()->setEnabled(false);
    camera->setEnabled(false);
    // The camera looks at the origin, so the middle of the screen shows the unit. With the camera
    // enabled this press would select it; without one the down report still comes, but empty.
    fingers->press(0, Vec2(360, 640));
    fingers->release(0, Vec2(360, 640));
    frame();
    EXPECT_EQ(log, Lines{"down 0 held="});
}

TEST_F(TouchTest, QueueIsDroppedWhenNoSceneTakesIt) {
    engine.scenes().add("Bare", [](Scene&) {});
    engine.loadNow("Bare");
    fingers->press(0, Vec2(10, 10));
    EXPECT_EQ(fingers->pending(), 1u);
    // The frame empties the queue although the scene has no input system, so this press cannot
    // turn up in a scene loaded later.
    frame();
    EXPECT_EQ(fingers->pending(), 0u);
    EXPECT_EQ(scene().findSystem<InputSystem>(), nullptr);
}

TEST_F(TouchTest, SceneLoadForgetsFingersAndClaimers) {
    FakeCanvas canvas("canvas", log);
    input().addClaimer(&canvas);
    fingers->press(0, Vec2(10, 10));
    frame();
    // The builder for "Test" is empty and the reporters were added in SetUp, so they are not
    // rebuilt. What the log can still show is whether the release reaches the canvas that claimed
    // the finger before the load.
    engine.loadNow("Test");
    fingers->release(0, Vec2(10, 10));
    frame();
    EXPECT_EQ(log, Lines{"canvas asked 0 took"});
    EXPECT_FALSE(scene().system<InputSystem>().isFingerDown(0));
}

}  // namespace
}  // namespace tz::quarn::platform::testing
