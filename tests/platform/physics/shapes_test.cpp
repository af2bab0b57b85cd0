// Overlap of rotated, scaled and parented shapes, through the colliders that build them.
#include <functional>
#include <vector>

#include "physics_fixture.hpp"

#include "platform/core/transform.hpp"

namespace tz::quarn::platform::testing {
namespace {

// One shape of a case, filled by position in the table below, so the field order matters. The
// rotation is in degrees and place() converts it to radians. The extent is the size before
// scaling.
struct Placement {
    bool sphere;
    Vec3 position;
    Vec3 eulerDegrees;
    Vec3 scale;
    float extent;  // box edge or sphere radius
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct OverlapCase {
    const char* name;
    Placement a;
    Placement b;
    bool overlap;
};

class ShapeOverlapTest : public PhysicsFixture, public ::testing::WithParamInterface<OverlapCase> {
protected:
    // Builds the object and its one collider from a placement. No ReportLog is attached, so these
    // tests ask for overlaps directly instead of reading reports.
    Collider& place(const std::string& name, const Placement& p) {
        GameObject& o = object(name, p.position);
        o.transform().setRotation(Quat(glm::radians(p.eulerDegrees)));
        o.transform().setLocalScale(p.scale);
        if (p.sphere) {
            auto& s = o.addComponent<SphereCollider>();
            s.setRadius(p.extent);
            return s;
        }
        auto& b = o.addComponent<BoxCollider>();
        b.setSize(Vec3(p.extent));
        return b;
    }
};

constexpr Vec3 kNoTurn(0.0f);
constexpr Vec3 kUnit(1.0f);

TEST_P(ShapeOverlapTest, OverlapMatchesTheShapes) {
    const OverlapCase& k = GetParam();
    Collider& a = place("a", k.a);
    Collider& b = place("b", k.b);
    // The answer must not depend on which shape asks, which matters most for box against sphere.
    // The world is asked as well, after a step, and has to agree with the direct test.
    EXPECT_EQ(a.overlaps(b), k.overlap);
    EXPECT_EQ(b.overlaps(a), k.overlap);
    world().simulate();
    EXPECT_EQ(world().overlapping(a, b), k.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxesApart", {false, Vec3(0), kNoTurn, kUnit, 1}, {false, Vec3(1.1f, 0, 0), kNoTurn, kUnit, 1}, false},
        OverlapCase{"BoxesTouching", {false, Vec3(0), kNoTurn, kUnit, 1}, {false, Vec3(1, 0, 0), kNoTurn, kUnit, 1}, true},
        // Turned 45 degrees, a unit box reaches 0.707 along x: its bounds would meet the
        // other box, its shape does not.
        OverlapCase{"TurnedBoxCornerGap",
                    {false, Vec3(0), Vec3(0, 45, 0), kUnit, 1},
                    {false, Vec3(1.0f, 0, 1.0f), Vec3(0, 45, 0), kUnit, 1},
                    false},
        OverlapCase{"TurnedBoxCornerReaches",
                    {false, Vec3(0), Vec3(0, 45, 0), kUnit, 1},
                    {false, Vec3(1.2f, 0, 0), kNoTurn, kUnit, 1},
                    true},
        OverlapCase{"ScaledBoxReaches",
                    {false, Vec3(0), kNoTurn, Vec3(3, 1, 1), 1},
                    {false, Vec3(1.9f, 0, 0), kNoTurn, kUnit, 1},
                    true},
        OverlapCase{"ScaledBoxShortOnOtherAxis",
                    {false, Vec3(0), kNoTurn, Vec3(3, 1, 1), 1},
                    {false, Vec3(0, 0, 1.1f), kNoTurn, kUnit, 1},
                    false},
        OverlapCase{"SpheresApart", {true, Vec3(0), kNoTurn, kUnit, 0.5f}, {true, Vec3(1.01f, 0, 0), kNoTurn, kUnit, 0.5f}, false},
        OverlapCase{"SphereScaledUp", {true, Vec3(0), kNoTurn, Vec3(1, 2, 1), 0.5f}, {true, Vec3(1.4f, 0, 0), kNoTurn, kUnit, 0.5f}, true},
        // Near a box corner the sphere misses although its bounds overlap the box's.
        OverlapCase{"SphereOffBoxCorner", {false, Vec3(0), kNoTurn, kUnit, 1}, {true, Vec3(0.9f, 0.9f, 0.9f), kNoTurn, kUnit, 0.6f}, false},
        OverlapCase{"SphereOnBoxFace", {false, Vec3(0), kNoTurn, kUnit, 1}, {true, Vec3(0, 0.9f, 0), kNoTurn, kUnit, 0.5f}, true},
        OverlapCase{"SphereOnTurnedBox", {false, Vec3(0), Vec3(0, 0, 45), kUnit, 1}, {true, Vec3(0, 1.1f, 0), kNoTurn, kUnit, 0.45f}, true}),
    [](const auto& param) { return std::string(param.param.name); });

using ParentedShapeTest = PhysicsFixture;

TEST_F(ParentedShapeTest, ChildColliderFollowsParentTransformAndOffsetCenter) {
    GameObject& parent = object("parent", Vec3(10, 0, 0));
    parent.transform().setLocalScale(Vec3(2.0f));
    GameObject& child = scene().createObject("child", &parent.transform());
    child.transform().setLocalPosition(Vec3(1, 0, 0));  // world x 12
    auto& c = child.addComponent<BoxCollider>();
    c.setCenter(Vec3(0, 0, 1));  // world z 2 after the parent's scale
    c.setSize(Vec3(1.0f));       // world edge 2
    // The world centre is (12, 0, 2) and the half edge 1, hence x 11 to 13 and z 1 to 3.
    Aabb b = c.worldBounds();
    EXPECT_NEAR(b.min.x, 11.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 13.0f, 1e-5f);
    EXPECT_NEAR(b.min.z, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.z, 3.0f, 1e-5f);
}

TEST_F(ParentedShapeTest, ZeroScaleBoxStaysAFlatBoxWithoutNaN) {
    BoxCollider& flat = box("flat", Vec3(0), Vec3(1.0f));
    // A zero scale on one axis makes any division by it, such as normalising that axis, yield NaN,
    // and comparisons with NaN are false, so the box would silently stop being hit.
    flat.transform().setLocalScale(Vec3(1, 0, 1));
    box("other", Vec3(0, 0, 0.9f));
    // In z the boxes span -0.5 to 0.5 and 0.4 to 1.4, so they meet; one contact gives two reports,
    // one from each object's log.
    EXPECT_EQ(step().size(), 2u);
    // At z -0.25 the ray misses the other box and can only meet the flat one, which lies at y 0, 5
    // below the start.
    auto hit = world().raycast(Vec3(0.25f, 5, -0.25f), Vec3(0, -1, 0), 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &flat);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
}

// World values are kept between reads: every change above an object must reach it.
TEST_F(ParentedShapeTest, WorldValuesFollowEveryLaterChangeAbove) {
    GameObject& top = object("top", Vec3(1, 2, 3));
    GameObject& mid = scene().createObject("mid", &top.transform());
    GameObject& low = scene().createObject("low", &mid.transform());
    GameObject& other = object("other", Vec3(-4, 0, 0));
    low.transform().setLocalPosition(Vec3(0, 0, 1));
    auto& c = low.addComponent<BoxCollider>();

    // The world matrix built afresh from the local values, parent first, as nothing kept
    // from an earlier read would.
    std::function<Mat4(const Transform&)> fresh = [&](const Transform& t) {
        // Move, turn and scale are combined in this order, with the parent's matrix on the left.
        // The matrices are compared exactly further down, so another order of multiplication could
        // fail by rounding alone.
        Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.0f), t.localScale());
        return t.parent() ? fresh(*t.parent()) * local : local;
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on each other and their order matters: "move other" reaches low only
    // because mid was put under other just before, and "turn top" only because low is back under
    // top.
    const std::vector<Change> changes = {
        {"move top", [&] { top.transform().setLocalPosition(Vec3(5, 0, 0)); }},
        {"turn mid", [&] { mid.transform().setLocalRotation(glm::angleAxis(0.5f, Vec3(0, 1, 0))); }},
        {"scale top", [&] { top.transform().setLocalScale(Vec3(2, 1, 3)); }},
        {"world move of mid", [&] { mid.transform().setPosition(Vec3(0, 7, 0)); }},
        {"mid under other", [&] { mid.transform().setParent(&other.transform(), false); }},
        {"move other", [&] { other.transform().setLocalPosition(Vec3(0, 0, -9)); }},
        {"low to the root", [&] { low.transform().setParent(nullptr, false); }},
        {"low back under top", [&] { low.transform().setParent(&top.transform(), true); }},
        {"turn top", [&] { top.transform().setRotation(glm::angleAxis(1.0f, Vec3(1, 0, 0))); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        (void)c.worldShape();  // fill every cache before the change
        (void)low.transform().position();
        (void)low.transform().rotation();
        // Reading first and changing afterwards is the point: without the reads no stale value
        // could exist, and the test would pass even if a change failed to reach low.
        change.apply();
        const Mat4 expected = fresh(low.transform());
        EXPECT_EQ(low.transform().localToWorldMatrix(), expected);
        EXPECT_EQ(low.transform().position(), Vec3(expected[3]));
        Aabb b = c.worldBounds();
        // The collider's centre is still zero here, so its bounds lie evenly about the object's
        // position and min + max is twice that position, however the box is turned or scaled.
        EXPECT_NEAR(b.min.x + b.max.x, 2.0f * expected[3].x, 1e-4f);
        EXPECT_NEAR(b.min.y + b.max.y, 2.0f * expected[3].y, 1e-4f);
        EXPECT_NEAR(b.min.z + b.max.z, 2.0f * expected[3].z, 1e-4f);
    }
    // Changing the collider's own shape counts too.
    c.setCenter(Vec3(0, 100, 0));
    // Top is turned by 1 radian about x, so the 100 units along y lift the box by about 100 *
    // cos(1) = 54.
    EXPECT_GT(c.worldBounds().min.y, 50.0f);
}

}  // namespace
}  // namespace tz::quarn::platform::testing
