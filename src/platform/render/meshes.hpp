#pragma once
// The procedural mesh library. Renderers name their mesh ("Box", "Sphere"...) and the
// backend draws it from here, so scene content needs no model files. Every mesh is centred
// on its object's origin and sized in world units as noted; scale the object to resize it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

// Triangles in counter-clockwise order seen from outside. Indices are 16-bit, as GL ES 2
// and WebGL 1 draw them.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    bool empty() const { return indices.empty(); }
};

namespace meshes {

inline constexpr const char* kBox = "Box";                 // 1 x 1 x 1
inline constexpr const char* kRoundedBox = "RoundedBox";   // 1 x 1 x 1, edges rounded by 0.15
inline constexpr const char* kCylinder = "Cylinder";       // diameter 1, height 1, axis y
inline constexpr const char* kSphere = "Sphere";           // diameter 1
inline constexpr const char* kCapsule = "Capsule";         // diameter 1, height 2, axis y
inline constexpr const char* kPlane = "Plane";             // 1 x 1 in x/z, facing +y
inline constexpr const char* kQuad = "Quad";               // 1 x 1 in x/y, facing -z (towards the camera)
// Diameter 1 in x/z, facing +y, in rings out from the middle at 0.6 and 1 of its radius,
// where a shade that falls off from the middle (a blob shadow's) starts and ends.
inline constexpr const char* kRingedDisc = "RingedDisc";

MeshData box();
// `radius` is the rounding of every edge, at most half a side; `segments` the steps per
// edge band of a face (twice that per quarter circle).
MeshData roundedBox(float radius = 0.15f, int segments = 2);
MeshData cylinder(int sides = 14);
MeshData sphere(int slices = 14, int stacks = 8);
MeshData capsule(int slices = 12, int capStacks = 3);
MeshData plane();
MeshData quad();
MeshData ringedDisc(int slices = 12);

// The mesh of this name, or nullptr when the library has none. Meshes are made once and
// kept for the life of the process.
const MeshData* find(const std::string& name);

// The same shape in fewer triangles, for an object that covers few pixels (small or far
// away), where the finer one's extra vertices would cost the GPU and show nothing; nullptr
// when `mesh` has no coarser form. Kept for the life of the process, as the library is.
const MeshData* coarser(const MeshData& mesh);
// The radius on screen, in pixels, of `mesh`'s bounding sphere below which its coarser form
// looks the same (its outline within a pixel of the fine one's); 0 without a coarser form.
float coarseBelowPixels(const MeshData& mesh);

// `mesh` as the GPU draws it, which reads positions and normals only: corners that agree
// in both (a seam of texture coordinates, a sphere's poles, the rims that a rounded box's
// faces share) become one vertex, so the vertex stage works each out once. The triangles
// stay the same, in the same order; texture coordinates are left out.
MeshData welded(const MeshData& mesh);

}  // namespace meshes
}  // namespace tz::quarn::platform
