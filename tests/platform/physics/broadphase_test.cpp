#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/physics/broadphase_grid.hpp"

namespace tz::quarn::platform {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs bruteForce(const std::vector<Aabb>& boxes) {
    Pairs out;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
            const Aabb& a = boxes[i];
            const Aabb& b = boxes[j];
            bool hit = a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
                       a.min.z <= b.max.z && b.min.z <= a.max.z;
            if (hit) out.emplace_back(i, j);
        }
    }
    return out;
}

// Small boxes on both sides of the origin, a few long ones (track-wide triggers, the
// ground), boxes sharing edges exactly, and one with a broken transform.
std::vector<Aabb> mixedBoxes() {
    Random random(7);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 400; ++i) {
        Vec3 c(random.range(-6.0f, 6.0f), random.range(0.0f, 2.0f), random.range(-10.0f, 60.0f));
        Vec3 h(random.range(0.05f, 0.8f), random.range(0.05f, 0.8f), random.range(0.05f, 0.8f));
        boxes.push_back({c - h, c + h});
    }
    boxes.push_back({Vec3(-50, -1, -50), Vec3(50, 0.1f, 150)});  // ground
    boxes.push_back({Vec3(-6, 0, 30), Vec3(6, 3, 30.5f)});        // finish line
    boxes.push_back({Vec3(0, 0, 0), Vec3(1, 1, 1)});
    boxes.push_back({Vec3(1, 0, 0), Vec3(2, 1, 1)});  // touches the one before
    float nan = std::numeric_limits<float>::quiet_NaN();
    boxes.push_back({Vec3(nan), Vec3(nan)});
    return boxes;
}

TEST(BroadphaseGridTest, FindsExactlyTheOverlappingBoundsOnce) {
    std::vector<Aabb> boxes = mixedBoxes();
    BroadphaseGrid grid;
    for (int round = 0; round < 2; ++round) {  // the grid is reused from step to step
        Pairs found;
        grid.findPairs(boxes, found);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, bruteForce(boxes));
        for (Aabb& b : boxes) {
            b.min.z += 0.37f;
            b.max.z += 0.37f;
        }
    }
}

TEST(BroadphaseGridTest, EmptyAndFarAwayInputs) {
    BroadphaseGrid grid;
    Pairs found;
    grid.findPairs({}, found);
    EXPECT_TRUE(found.empty());
    std::vector<Aabb> far = {{Vec3(1e12f), Vec3(1e12f + 1e6f)}, {Vec3(1e12f), Vec3(1e12f + 1e6f)}, {Vec3(0), Vec3(1)}};
    grid.findPairs(far, found);
    EXPECT_EQ(found, (Pairs{{0, 1}}));
}

}  // namespace
}  // namespace tz::quarn::platform
