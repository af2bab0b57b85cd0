#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Boxes stay in the grid from call to call; only the changed ones move in it, and only
// pairs with a changed side come out (the caller knows the others).
TEST(BroadphaseGridTest, MovesTheChangedBoxesAndFindsExactlyTheirPairs) {
    const std::vector<Aabb> start = mixedBoxes();
    const auto n = static_cast<std::uint32_t>(start.size());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<bool(std::uint32_t)> changed;
        Vec3 shift;  // applied to every changed box
        bool remove;  // the changed boxes leave instead
    };
    const Case cases[] = {
        {"none", [](std::uint32_t) { return false; }, Vec3(0), false},
        {"one small box, a little", [](std::uint32_t i) { return i == 17; }, Vec3(0, 0, 0.37f), false},
        {"every tenth, far along the track", [](std::uint32_t i) { return i % 10 == 3; }, Vec3(0, 0, 31), false},
        {"every other, sideways", [](std::uint32_t i) { return i % 2 == 0; }, Vec3(1.3f, 0, 0), false},
        {"listed but standing still", [](std::uint32_t i) { return i % 3 == 0; }, Vec3(0), false},
        {"the ground alone", [n](std::uint32_t i) { return i == n - 5; }, Vec3(0, 0.5f, 0), false},
        {"long boxes and the broken one", [n](std::uint32_t i) { return i >= n - 5; }, Vec3(0, 0, -2), false},
        {"a third leave", [](std::uint32_t i) { return i % 3 == 1; }, Vec3(0), true},
    };
    // The world lists changed boxes in the order it met them, not by index.
    for (const bool reversed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(reversed ? "listed last first" : "listed first first");
            BroadphaseGrid grid;
            Pairs found;
            grid.findPairs(start, found);
            std::vector<Aabb> boxes = start;
            std::vector<std::uint32_t> changed;
            for (std::uint32_t i = 0; i < n; ++i) {
                if (!c.changed(i)) continue;
                changed.push_back(i);
                boxes[i] = c.remove ? Aabb{Vec3(nan), Vec3(nan)} : Aabb{boxes[i].min + c.shift, boxes[i].max + c.shift};
            }
            if (reversed) std::reverse(changed.begin(), changed.end());
            Pairs expected;
            for (const auto& p : bruteForce(boxes)) {
                if (c.changed(p.first) || c.changed(p.second)) expected.push_back(p);
            }
            for (int round = 0; round < 2; ++round) {  // a second call with the same changes finds the same
                found.clear();
                grid.update(boxes, changed, found);
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, expected) << c.name << ", call " << round;
            }
            // Nothing was left behind in the old cells: moving every box in place finds exactly
            // the overlapping pairs.
            std::vector<std::uint32_t> every(n);
            for (std::uint32_t i = 0; i < n; ++i) every[i] = i;
            found.clear();
            grid.update(boxes, every, found);
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, bruteForce(boxes)) << c.name;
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
