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

}  // namespace
}  // namespace tz::quarn::platform::testing
