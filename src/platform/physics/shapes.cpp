/*
 * Builds world-space boxes and spheres from a local-to-world matrix, then answers three questions
 * about them: their axis-aligned bounds, whether two of them touch, and how far a ray goes before
 * it meets one. The overloads on concrete shapes do the arithmetic, and the WorldShape overloads
 * near the end only dispatch to them with std::visit. The box tests rely on unit, mutually
 * perpendicular axes, and the ray tests on a unit direction. No state is kept between calls.
 */
#include "platform/physics/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/ray.hpp"

namespace tz::quarn::platform {

Vec3 Ray::pointAt(float distance) const {
    float length = glm::length(direction);
    // Written as a negation so that a NaN length also returns the origin, as a zero direction
    // does, and the division below never sees either.
    if (!(length > 0.0f)) return origin;
    // Dividing by the length makes the distance count in world units: direction (0, 0, 2) and
    // distance 3 give a factor of 1.5 and an offset of (0, 0, 3).
    return origin + direction * (distance / length);
}

namespace {

// Slack for axes built from nearly parallel edges, whose cross products vanish.
constexpr float kParallelSlack = 1e-5f;

float component(const Vec3& v, int i) { return v[i]; }

}  // namespace

Aabb boundsOf(const WorldBox& box) {
    Vec3 extent(0.0f);
    // Each axis adds the absolute value of its projection, which reaches the farthest corner
    // without listing the eight. With halves of 1 and a turn of 45 degrees about z, x gets 0.707 +
    // 0.707 = 1.414.
    for (int i = 0; i < 3; ++i) extent += glm::abs(box.axis[i]) * box.half[i];
    return {box.center - extent, box.center + extent};
}

Aabb boundsOf(const WorldSphere& sphere) {
    Vec3 r(sphere.radius);
    return {sphere.center - r, sphere.center + r};
}

bool overlaps(const WorldSphere& a, const WorldSphere& b) {
    Vec3 d = a.center - b.center;
    float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

bool overlaps(const WorldBox& box, const WorldSphere& sphere) {
    Vec3 d = sphere.center - box.center;
    Vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        // Clamping the centre's coordinate on each axis gives the box point nearest to it. A
        // centre inside the box is its own nearest point, so the gap is 0. The half sizes must not
        // be negative, or the clamp bounds would be reversed; worldBox ensures this with std::abs.
        float along = std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
        closest += box.axis[i] * along;
    }
    Vec3 gap = sphere.center - closest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool overlaps(const WorldBox& a, const WorldBox& b) {
    // Separating axes: the 3 faces of each box and the 9 edge pairs, with b expressed in
    // a's frame.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            // The slack only enlarges the projected radii, so near the limit it favours reporting
            // an overlap; the signed values in r, used for distances, stay as they are.
            absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
        }
    }
    Vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;

    for (int i = 0; i < 3; ++i) {
        float ra = component(ea, i);
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float rb = component(eb, j);
        // Column j of r turns the centre offset from a's frame into its coordinate along b's axis
        // j.
        float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(dist) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a.axis[i] crossed with b.axis[j]. It has no component along a.axis[i],
            // so only i1 and i2 appear. It is not normalised, which is harmless because both sides
            // of the comparison scale alike.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(dist) > ra + rb) return false;
        }
    }
    return true;
}

std::optional<float> rayDistance(const WorldBox& box, Vec3 origin, Vec3 dir, float maxDistance) {
    // Slabs in the box's own frame.
    Vec3 rel = origin - box.center;
    // Starting at 0 makes an origin inside the box return 0, and starting leave at maxDistance
    // turns a hit beyond it into a miss.
    float enter = 0.0f;
    float leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(rel, box.axis[i]);
        float v = glm::dot(dir, box.axis[i]);
        float h = box.half[i];
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // runs between them; dividing by v would be meaningless.
        if (std::abs(v) < 1e-12f) {
            if (o < -h || o > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / v;
        float t1 = (h - o) / v;
        // A negative v meets the far face first, hence the swap. With h = 1, o = -5 and v = 1 the
        // ray is within this slab from 4 to 6.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

std::optional<float> rayDistance(const WorldSphere& sphere, Vec3 origin, Vec3 dir, float maxDistance) {
    Vec3 rel = origin - sphere.center;
    float c = glm::dot(rel, rel) - sphere.radius * sphere.radius;
    if (c <= 0.0f) return 0.0f;
    float b = glm::dot(rel, dir);
    if (b > 0.0f) return std::nullopt;  // outside and pointing away
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    // The smaller root of t*t + 2bt + c = 0 is the entry point. From 5 units away, straight at a
    // sphere of radius 1: b = -5, c = 24, disc = 1, t = 4.
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return std::max(t, 0.0f);
}

Aabb boundsOf(const WorldShape& shape) {
    return std::visit([](const auto& s) { return boundsOf(s); }, shape);
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    struct Test {
        bool operator()(const WorldBox& x, const WorldBox& y) const { return overlaps(x, y); }
        bool operator()(const WorldBox& x, const WorldSphere& y) const { return overlaps(x, y); }
        // The arguments are swapped because only the box-first overload exists. In the other order
        // the call would convert both to WorldShape and recurse without end.
        bool operator()(const WorldSphere& x, const WorldBox& y) const { return overlaps(y, x); }
        bool operator()(const WorldSphere& x, const WorldSphere& y) const { return overlaps(x, y); }
    };
    return std::visit(Test{}, a, b);
}

std::optional<float> rayDistance(const WorldShape& shape, Vec3 origin, Vec3 dir, float maxDistance) {
    return std::visit([&](const auto& s) { return rayDistance(s, origin, dir, maxDistance); }, shape);
}

WorldBox worldBox(const Mat4& m, Vec3 center, Vec3 size) {
    WorldBox box;
    box.center = Vec3(m * Vec4(center, 1.0f));
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 column(m[i]);
        float length = glm::length(column);
        lengths[i] = length;
        // The column's length is the scale on that axis: size 2 under scale 3 gives a half size of
        // 3.
        box.half[i] = std::abs(size[i]) * 0.5f * length;
        if (length > 0.0f) box.axis[i] = column / length;
    }
    // A zero scale on an axis leaves that axis unknown; rebuild it from the other two so
    // the frame stays orthonormal for the separating-axis test.
    for (int i = 0; i < 3; ++i) {
        if (lengths[i] > 0.0f) continue;
        // Cyclic order gives a right-handed frame: a missing y is z cross x. If the product
        // vanishes, the axis keeps its default.
        Vec3 other = glm::cross(box.axis[(i + 1) % 3], box.axis[(i + 2) % 3]);
        if (glm::length(other) > 0.0f) box.axis[i] = glm::normalize(other);
    }
    return box;
}

WorldSphere worldSphere(const Mat4& m, Vec3 center, float radius) {
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    return {Vec3(m * Vec4(center, 1.0f)), std::abs(radius) * scale};
}

}  // namespace tz::quarn::platform
