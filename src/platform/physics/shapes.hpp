#pragma once
// World-space shapes of the colliders and the geometric tests between them. Boxes are
// oriented; a sphere under non-uniform scale takes the largest axis scale.
#include <optional>
#include <variant>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

struct WorldBox {
    Vec3 center{0.0f};
    Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // unit length
    Vec3 half{0.0f};                                                // half size along each axis
};

struct WorldSphere {
    Vec3 center{0.0f};
    float radius = 0.0f;
};

// The shape of any collider, as its transform stands at one moment.
using WorldShape = std::variant<WorldBox, WorldSphere>;

Aabb boundsOf(const WorldBox& box);
Aabb boundsOf(const WorldSphere& sphere);

// Touching counts as overlapping.
bool overlaps(const WorldSphere& a, const WorldSphere& b);
bool overlaps(const WorldBox& box, const WorldSphere& sphere);
bool overlaps(const WorldBox& a, const WorldBox& b);

// Distance along the unit direction `dir` from `origin` to the first point of the shape,
// if it lies within maxDistance; 0 when the origin is inside the shape.
std::optional<float> rayDistance(const WorldBox& box, Vec3 origin, Vec3 dir, float maxDistance);
std::optional<float> rayDistance(const WorldSphere& sphere, Vec3 origin, Vec3 dir, float maxDistance);

Aabb boundsOf(const WorldShape& shape);
bool overlaps(const WorldShape& a, const WorldShape& b);
std::optional<float> rayDistance(const WorldShape& shape, Vec3 origin, Vec3 dir, float maxDistance);

// The world box of a local box {center, size} under an object's local-to-world matrix.
WorldBox worldBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
WorldSphere worldSphere(const Mat4& localToWorld, Vec3 center, float radius);

}  // namespace tz::quarn::platform
