/*
 * Casts rays into one fixed column of colliders and checks which collider comes back, how far
 * away, and how the layer mask, the maximum length and the trigger switch change the answer.
 * SetUp() loads the scene and then places the four colliders, whose pointers the tests compare
 * with the hits. hitBy() reduces a hit to its collider, or null on a miss, where distance and
 * point do not matter. The layer tests at the end cover the lookups that build such masks and the
 * table of layers that collide.
 */
#include "physics_fixture.hpp"

#include <cmath>
#include <limits>

namespace tz::quarn::platform::testing {
namespace {

// A column of colliders under the ray: a slot on layer 6 at y 0, a unit on "Player" at
// y 2, a trigger volume around the unit and a ball above it.
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The base SetUp() loads the scene that box() and sphere() create their objects in, so it
        // has to run first.
        PhysicsFixture::SetUp();
        // Tops seen from above: ball 6.25, volume 3.5, unit 2.5, slot 0.1. The distances expected
        // below follow from these heights.
        slot = &box("slot", Vec3(0, 0, 0), Vec3(2, 0.2f, 2), false, kSlotLayer);
        unit = &box("unit", Vec3(0, 2, 0), Vec3(1.0f), false, kPlayerLayer);
        volume = &sphere("volume", Vec3(0, 2, 0), 1.5f, true, kPlayerLayer);
        ball = &sphere("ball", Vec3(0, 6, 0), 0.25f, false, kBallLayer);
    }
    Collider* hitBy(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask = kAllLayers,
                    bool triggers = true) {
        auto hit = world().raycast(origin, direction, maxDistance, mask, triggers);
        return hit ? hit->collider.get() : nullptr;
    }
    Collider* slot = nullptr;
    Collider* unit = nullptr;
    Collider* volume = nullptr;
    Collider* ball = nullptr;
};

TEST_F(RaycastTest, NearestHitWinsWithPointAndDistance) {
    // From y 4 the top of the volume is 0.5 away. The direction has length 3, so this also shows
    // that distance is measured in world units and not in multiples of the direction.
    auto hit = world().raycast(Vec3(0, 4, 0), Vec3(0, -3, 0), 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), volume);
    EXPECT_NEAR(hit->distance, 0.5f, 1e-5f);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-5f);

    // With triggers left out the ray passes through the volume and stops at the unit's top, 4 -
    // 2.5 = 1.5 away.
    auto solid = world().raycast(Vec3(0, 4, 0), Vec3(0, -1, 0), 10.0f, kAllLayers, false);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->collider.get(), unit);
    EXPECT_NEAR(solid->distance, 1.5f, 1e-5f);
}

TEST_F(RaycastTest, MaskSelectsLayers) {
    const Vec3 from(0, 4, 0), down(0, -1, 0);
    // 64 is 1 << 6, the bit of the slot's layer. The volume and the unit lie nearer on the ray,
    // but their layer is not in the mask.
    EXPECT_EQ(hitBy(from, down, 10, 64u), slot);  // the board slots' mask
    EXPECT_EQ(hitBy(from, down, 10, layerMask("Slot")), slot);
    EXPECT_EQ(hitBy(from, down, 10, layerMask("Player"), false), unit);
    EXPECT_EQ(hitBy(from, Vec3(0, 1, 0), 10, layerMask("Ball")), ball);
    EXPECT_EQ(hitBy(from, down, 10, layerMask("Enemy")), nullptr);
    EXPECT_EQ(hitBy(from, down, 10, 0u), nullptr);
    // An unknown name gives a mask that hits nothing, rather than one that hits everything.
    EXPECT_EQ(hitBy(from, down, 10, layerMask("no such layer")), nullptr);
}

TEST_F(RaycastTest, MaximumLengthIsHonoured) {
    const Vec3 from(0, 4, 0), down(0, -1, 0);
    EXPECT_EQ(hitBy(from, down, 3.85f, 64u), nullptr);  // slot top at 0.1, 3.9 away
    EXPECT_EQ(hitBy(from, down, 3.95f, 64u), slot);
    // The nearest surface, the volume's top, is 0.5 away.
    EXPECT_EQ(hitBy(from, down, 0.4f), nullptr);
    EXPECT_EQ(hitBy(from, down, std::numeric_limits<float>::infinity(), 64u), slot);
}

TEST_F(RaycastTest, MissesAndDegenerateRaysHitNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case must come back as a plain miss. "Pointing away" starts at y -1, below the slot's
    // underside at -0.1, so the whole column lies behind it.
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
    } cases[] = {
        {"beside the column", Vec3(5, 4, 0), Vec3(0, -1, 0), 10},
        {"pointing away", Vec3(0, -1, 0), Vec3(0, -1, 0), 10},
        // The slot ray of a unit held at height 10: direction (0, 10 - 10, 0).
        {"zero direction", Vec3(0, 10, 0), Vec3(0, 0, 0), 10},
        {"NaN direction", Vec3(0, 4, 0), Vec3(0, nan, 0), 10},
        {"NaN origin", Vec3(nan, 4, 0), Vec3(0, -1, 0), 10},
        {"negative length", Vec3(0, 4, 0), Vec3(0, -1, 0), -1},
        {"NaN length", Vec3(0, 4, 0), Vec3(0, -1, 0), nan},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitBy(c.origin, c.direction, c.maxDistance), nullptr) << c.name;
    }
}

TEST_F(RaycastTest, RayStartingInsideAShapeHitsItAtZero) {
    // y 0.05 is inside the slot, which spans -0.1 to 0.1. The distance is 0, not the way to the
    // face where the ray leaves.
    auto hit = world().raycast(Vec3(0, 0.05f, 0), Vec3(0, -1, 0), 10.0f, 64u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), slot);
    EXPECT_EQ(hit->distance, 0.0f);
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    const Vec3 from(0, 4, 0), down(0, -1, 0);
    // The volume has to go first, because it encloses the unit and would be hit before it. The two
    // steps cover a disabled component and an inactive object.
    volume->setEnabled(false);
    EXPECT_EQ(hitBy(from, down, 10), unit);
    unit->gameObject().setActive(false);
    EXPECT_EQ(hitBy(from, down, 10), slot);
}

TEST_F(RaycastTest, RaycastAllListsNearestFirst) {
    // Distances from y 10 are 3.75, 6.5, 7.5 and 9.9. Triggers are listed along with solid
    // colliders.
    auto hits = world().raycastAll(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.get(), ball);
    EXPECT_EQ(hits[1].collider.get(), volume);
    EXPECT_EQ(hits[2].collider.get(), unit);
    EXPECT_EQ(hits[3].collider.get(), slot);
}

TEST_F(RaycastTest, TurnedBoxIsHitOnItsTurnedFace) {
    GameObject& o = object("turned", Vec3(10, 0, 0));
    o.transform().setRotation(Quat(glm::radians(Vec3(0, 0, 45))));
    o.addComponent<BoxCollider>();
    auto hit = world().raycast(Vec3(10, 5, 0), Vec3(0, -1, 0), 10.0f);
    ASSERT_TRUE(hit);
    // Half the diagonal of a unit square is 0.707; an unturned box would be hit at 0.5.
    EXPECT_NEAR(hit->point.y, std::sqrt(0.5f), 1e-4f);  // the top corner of the diamond
}

using LayerTest = PhysicsFixture;

TEST_F(LayerTest, NamesNumbersAndMasks) {
    struct Case {
        int number;
        const char* name;
    } cases[] = {{0, "Default"}, {6, "Slot"}, {8, "Player"}, {9, "Enemy"}, {10, "Ball"}};
    for (const Case& c : cases) {
        EXPECT_EQ(layerName(c.number), c.name);
        EXPECT_EQ(layerNumber(c.name), c.number);
        EXPECT_EQ(layerMask(c.name), 1u << c.number);
    }
    EXPECT_EQ(layerNumber(""), -1);
    EXPECT_EQ(layerNumber("player"), -1);  // names are exact
    EXPECT_EQ(layerName(3), "");
    EXPECT_EQ(layerName(40), "");
    // Shifting a 32-bit one by -1 or 32 is undefined in C++, so numbers outside 0 to 31 give an
    // empty mask.
    EXPECT_EQ(layerBit(-1), 0u);
    EXPECT_EQ(layerBit(32), 0u);
}

TEST_F(LayerTest, CollisionTableIsSymmetricAndRefusesBadLayers) {
    LayerCollisionTable table;
    EXPECT_TRUE(table.collides(8, 9));
    // The pair is cleared as (8, 9) and read back as (9, 8), so both orders must share one answer.
    EXPECT_TRUE(table.setCollides(8, 9, false));
    EXPECT_FALSE(table.collides(9, 8));
    EXPECT_TRUE(table.collides(8, 8));
    EXPECT_FALSE(table.setCollides(8, 32, false));
    EXPECT_FALSE(table.setCollides(-1, 8, false));
    // A refused layer still reads as colliding.
    EXPECT_TRUE(table.collides(8, 32));
}

}  // namespace
}  // namespace tz::quarn::platform::testing
