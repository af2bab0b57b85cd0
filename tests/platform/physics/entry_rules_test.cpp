#include <functional>

#include "physics_fixture.hpp"

namespace tz::quarn::platform::testing {
namespace {

struct KindCase {
    const char* name;
    bool aTrigger;
    bool bTrigger;
    const char* kind;
};

class EntryKindTest : public PhysicsFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EntryKindTest, BothSidesGetOneEntryOfTheKindTheFlagsGive) {
    const KindCase& k = GetParam();
    box("a", Vec3(0, 0, 0), Vec3(1.0f), k.aTrigger);
    sphere("b", Vec3(0.8f, 0, 0), 0.5f, k.bTrigger);
    std::string kind = k.kind;
    EXPECT_EQ(step(), (Lines{"a:" + kind + ":b", "b:" + kind + ":a"}));
    EXPECT_EQ(step(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Flags, EntryKindTest,
                         ::testing::Values(KindCase{"SolidSolid", false, false, "contact"},
                                           KindCase{"TriggerSolid", true, false, "trigger"},
                                           KindCase{"SolidTrigger", false, true, "trigger"},
                                           KindCase{"TriggerTrigger", true, true, "trigger"}),
                         [](const auto& param) { return std::string(param.param.name); });

using EntryRulesTest = PhysicsFixture;

TEST_F(EntryRulesTest, OncePerOverlapAndAgainAfterSeparation) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.5f, 0, 0));
    EXPECT_EQ(step().size(), 2u);
    EXPECT_TRUE(world().overlapping(b, *scene().find("a")->getComponent<Collider>()));
    EXPECT_EQ(step(), Lines{});

    b.transform().setPosition(Vec3(5, 0, 0));
    EXPECT_EQ(step(), Lines{});
    EXPECT_EQ(step(), Lines{});

    b.transform().setPosition(Vec3(0.5f, 0, 0));
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a"}));
}

TEST_F(EntryRulesTest, EnablingInsideAnOverlapReportsAFreshEntry) {
    box("volume", Vec3(0, 0, 0), Vec3(2.0f), true);
    SphereCollider& ball = sphere("ball", Vec3(0, 0.5f, 0), 0.2f);
    EXPECT_EQ(step().size(), 2u);

    ball.setEnabled(false);
    EXPECT_EQ(step(), Lines{});
    ball.setEnabled(true);
    EXPECT_EQ(step(), (Lines{"volume:trigger:ball", "ball:trigger:volume"}));

    // Off and on again between two steps still counts as leaving.
    ball.setEnabled(false);
    ball.setEnabled(true);
    EXPECT_EQ(step().size(), 2u);
}

TEST_F(EntryRulesTest, ColliderThatStartsDisabledReportsWhenEnabledInside) {
    box("volume", Vec3(0, 0, 0), Vec3(2.0f), true);
    GameObject& ball = object("ball", Vec3(0, 0.5f, 0));
    auto& c = ball.addComponent<SphereCollider>();
    c.setEnabled(false);
    ball.addComponent<ReportLog>(reports);
    EXPECT_EQ(step(), Lines{});
    c.setEnabled(true);
    EXPECT_EQ(step(), (Lines{"volume:trigger:ball", "ball:trigger:volume"}));
}

TEST_F(EntryRulesTest, InactiveObjectTakesNoPartUntilActivatedInside) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.5f, 0, 0));
    b.gameObject().setActive(false);
    EXPECT_EQ(step(), Lines{});
    EXPECT_FALSE(world().raycast(Vec3(0.9f, 5, 0), Vec3(0, -1, 0), 10.0f));
    b.gameObject().setActive(true);
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a"}));
}

TEST_F(EntryRulesTest, ParentDeactivationTakesChildCollidersOut) {
    box("a", Vec3(0, 0, 0));
    GameObject& parent = object("parent", Vec3(0, 0, 0));
    GameObject& child = scene().createObject("child", &parent.transform());
    child.addComponent<BoxCollider>();
    child.addComponent<ReportLog>(reports);
    EXPECT_EQ(step().size(), 2u);
    parent.setActive(false);
    EXPECT_EQ(step(), Lines{});
    parent.setActive(true);
    EXPECT_EQ(step(), (Lines{"a:contact:child", "child:contact:a"}));
}

TEST_F(EntryRulesTest, LayerPairSwitchedOffNeitherTouchesNorTriggers) {
    world().layers().setCollides(kPlayerLayer, kBallLayer, false);
    box("unit", Vec3(0, 0, 0), Vec3(1.0f), false, kPlayerLayer);
    box("volume", Vec3(0, 0, 0), Vec3(1.0f), true, kPlayerLayer);
    sphere("ball", Vec3(0, 0, 0), 0.3f, false, kBallLayer);
    EXPECT_EQ(step(), (Lines{"unit:trigger:volume", "volume:trigger:unit"}));
    world().layers().setCollides(kBallLayer, kPlayerLayer, true);
    EXPECT_EQ(step(), (Lines{"unit:contact:ball", "ball:contact:unit", "volume:trigger:ball", "ball:trigger:volume"}));
}

TEST_F(EntryRulesTest, ReportsFollowRegistrationOrderOfThePairs) {
    box("a", Vec3(0, 0, 10));
    box("b", Vec3(0, 0, 0));
    box("c", Vec3(0.5f, 0, 10));
    box("d", Vec3(0.5f, 0, 0));
    EXPECT_EQ(step(), (Lines{"a:contact:c", "c:contact:a", "b:contact:d", "d:contact:b"}));
}

TEST_F(EntryRulesTest, OnlyActiveEnabledComponentsOfTheObjectAreCalled) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.5f, 0, 0));
    std::vector<std::string> quiet;
    auto& second = b.gameObject().addComponent<ReportLog>(quiet);
    second.setEnabled(false);
    EXPECT_EQ(step().size(), 2u);
    EXPECT_TRUE(quiet.empty());
}


// A resting pair is not searched again while neither side changes, so every way of ending
// the overlap without moving the object must still be seen, and the way back reported anew.
struct RestingPairCase {
    const char* name;
    std::function<void(PhysicsFixture&, BoxCollider& b, bool apart)> change;
};

class RestingPairTest : public PhysicsFixture, public ::testing::WithParamInterface<RestingPairCase> {
public:
    using PhysicsFixture::scene;
    using PhysicsFixture::world;
};

TEST_P(RestingPairTest, EndingTheOverlapInPlaceIsSeenAndTheWayBackReported) {
    world().layers().setCollides(kPlayerLayer, kBallLayer, false);  // where "ObjectLayer" sends b
    BoxCollider& a = box("a", Vec3(0, 0, 0), Vec3(1.0f), false, kPlayerLayer);
    BoxCollider& b = box("b", Vec3(0.8f, 0, 0), Vec3(1.0f), false, kEnemyLayer);
    box("far", Vec3(0, 0, 40));  // a bystander, still, so that some steps change nothing
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), Lines{});
    EXPECT_TRUE(world().overlapping(a, b));

    GetParam().change(*this, b, true);
    EXPECT_EQ(step(), Lines{});
    EXPECT_FALSE(world().overlapping(a, b));
    GetParam().change(*this, b, false);
    EXPECT_EQ(step(), (Lines{"a:contact:b", "b:contact:a"}));
    EXPECT_EQ(step(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingPairTest,
    ::testing::Values(
        RestingPairCase{"LayerTable",
                        [](PhysicsFixture& f, BoxCollider&, bool apart) {
                            static_cast<RestingPairTest&>(f).world().layers().setCollides(kPlayerLayer, kEnemyLayer,
                                                                                          !apart);
                        }},
        RestingPairCase{"ObjectLayer",
                        [](PhysicsFixture&, BoxCollider& b, bool apart) {
                            b.gameObject().setLayer(apart ? kBallLayer : kEnemyLayer);
                        }},
        RestingPairCase{"Size", [](PhysicsFixture&, BoxCollider& b, bool apart) { b.setSize(Vec3(apart ? 0.2f : 1.0f)); }},
        RestingPairCase{"Center",
                        [](PhysicsFixture&, BoxCollider& b, bool apart) { b.setCenter(Vec3(apart ? 3.0f : 0.0f, 0, 0)); }},
        RestingPairCase{"Disabled", [](PhysicsFixture&, BoxCollider& b, bool apart) { b.setEnabled(!apart); }},
        RestingPairCase{"Deactivated",
                        [](PhysicsFixture&, BoxCollider& b, bool apart) { b.gameObject().setActive(!apart); }},
        RestingPairCase{"ParentMoved",
                        [](PhysicsFixture& f, BoxCollider& b, bool apart) {
                            // b hangs under a holder that moves; b's own values never change
                            GameObject* holder = static_cast<RestingPairTest&>(f).scene().find("holder");
                            if (!holder) {
                                holder = &static_cast<RestingPairTest&>(f).scene().createObject("holder");
                                b.transform().setParent(&holder->transform());
                            }
                            holder->transform().setPosition(Vec3(0, apart ? 5.0f : 0.0f, 0));
                        }}),
    [](const auto& param) { return std::string(param.param.name); });

// Registrations that come and go around a resting pair re-number the world's slots; the
// resting pair must neither be lost nor reported twice.
TEST_F(EntryRulesTest, RestingPairSurvivesOthersLeavingAndJoining) {
    BoxCollider& a = box("a", Vec3(0, 0, 0));
    BoxCollider& b = box("b", Vec3(0.8f, 0, 0));
    BoxCollider& early = box("early", Vec3(0, 0, 20));
    EXPECT_EQ(step().size(), 2u);
    scene().destroy(early.gameObject());
    scene().destroyPending();
    EXPECT_EQ(step(), Lines{});
    box("late", Vec3(0.4f, 0, 0));
    EXPECT_EQ(step(), (Lines{"a:contact:late", "late:contact:a", "b:contact:late", "late:contact:b"}));
    EXPECT_TRUE(world().overlapping(a, b));
}


// A move reaches every collider of the moved object, also after the world's slots were
// renumbered (a collider before them destroyed) and after one of them left and joined again
// at a new slot; a collider switched off hears nothing of its object's moves.
TEST_F(EntryRulesTest, MovesReachEveryColliderOfTheObjectAfterRenumbering) {
    BoxCollider& early = box("early", Vec3(0, 0, 40));
    box("wall", Vec3(0, 0, 0), Vec3(6, 1, 1));
    BoxCollider& body = box("pair", Vec3(0, 0, 10));
    auto& ball = body.gameObject().addComponent<SphereCollider>();
    ball.setCenter(Vec3(2, 0, 0));  // clear of the box beside it
    ball.setRadius(0.5f);
    BoxCollider& lone = box("lone", Vec3(0, 0, 20));
    EXPECT_EQ(step(), Lines{});

    ball.setEnabled(false);
    ball.setEnabled(true);  // joins again at the last slot
    lone.setEnabled(false);
    scene().destroy(early.gameObject());
    scene().destroyPending();
    EXPECT_EQ(step(), Lines{});

    body.transform().setPosition(Vec3(0, 0, 0.5f));
    lone.transform().setPosition(Vec3(-2, 0, -0.5f));
    // Both colliders of "pair" meet the wall; "lone" is switched off.
    EXPECT_EQ(step(), (Lines{"wall:contact:pair", "pair:contact:wall", "wall:contact:pair", "pair:contact:wall"}));

    lone.setEnabled(true);
    EXPECT_EQ(step(), (Lines{"wall:contact:lone", "lone:contact:wall"}));
}

}  // namespace
}  // namespace tz::quarn::platform::testing

namespace tz::quarn::platform::testing {
namespace {

// A collider that moved and was then destroyed before the next step must leave no trace
// for that step: the world learns of moves from a list the scene keeps until it is taken.
TEST_F(EntryRulesTest, MovedThenDestroyedBeforeTheStepIsForgotten) {
    box("a", Vec3(0, 0, 0));
    BoxCollider& gone = box("gone", Vec3(5, 0, 0));
    BoxCollider& child = box("child", Vec3(5, 0, 0.2f));
    child.transform().setParent(&gone.transform());
    EXPECT_EQ(step(), (Lines{"gone:contact:child", "child:contact:gone"}));
    gone.transform().setPosition(Vec3(0.5f, 0, 0));  // both now overlap a
    scene().destroy(gone.gameObject());
    scene().destroyPending();
    EXPECT_EQ(step(), Lines{});
    EXPECT_EQ(world().colliderCount(), 1u);
}

}  // namespace
}  // namespace tz::quarn::platform::testing
