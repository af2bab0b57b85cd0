#include "platform/render/meshes.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tz::quarn::platform {
namespace {

struct MeshCase {
    const char* name;
    Vec3 extent;  // expected size of the bounding box
    bool closed;  // a solid whose every triangle faces away from the centre
};

class MeshLibraryTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshLibraryTest, IsWellFormedAndFacesOutward) {
    const MeshCase& c = GetParam();
    const MeshData* mesh = meshes::find(c.name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Round shapes are polygons inscribed in their circle, so they may fall a little short.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(hi[axis] - lo[axis], c.extent[axis] + 1e-4f) << c.name;
        EXPECT_GE(hi[axis] - lo[axis], c.extent[axis] * 0.97f) << c.name;
    }

    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        ASSERT_LT(mesh->indices[i], mesh->vertices.size());
        ASSERT_LT(mesh->indices[i + 1], mesh->vertices.size());
        ASSERT_LT(mesh->indices[i + 2], mesh->vertices.size());
        const Vec3 a = mesh->vertices[mesh->indices[i]].position;
        const Vec3 b = mesh->vertices[mesh->indices[i + 1]].position;
        const Vec3 cc = mesh->vertices[mesh->indices[i + 2]].position;
        const Vec3 face = glm::cross(b - a, cc - a);
        const Vec3 reference = c.closed ? (a + b + cc) / 3.0f : mesh->vertices[mesh->indices[i]].normal;
        // The renderer culls by this winding: an inward triangle would vanish on screen.
        EXPECT_GT(glm::dot(face, reference), 0.0f) << c.name << " triangle " << i / 3;
    }
}

// What the GPU gets: every triangle with the same corners (position and normal) in the
// same order, each corner stored once.
TEST_P(MeshLibraryTest, WeldedFormDrawsTheSameTrianglesFromDistinctCorners) {
    const MeshData* mesh = meshes::find(GetParam().name);
    ASSERT_NE(mesh, nullptr);
    const MeshData gpu = meshes::welded(*mesh);
    ASSERT_EQ(gpu.indices.size(), mesh->indices.size());
    EXPECT_LE(gpu.vertices.size(), mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->indices.size(); ++i) {
        ASSERT_LT(gpu.indices[i], gpu.vertices.size());
        const MeshVertex& was = mesh->vertices[mesh->indices[i]];
        const MeshVertex& is = gpu.vertices[gpu.indices[i]];
        EXPECT_LT(glm::length(is.position - was.position), 1e-4f) << "corner " << i;
        EXPECT_LT(glm::length(is.normal - was.normal), 1e-4f) << "corner " << i;
    }
    for (std::size_t a = 0; a < gpu.vertices.size(); ++a) {
        for (std::size_t b = a + 1; b < gpu.vertices.size(); ++b) {
            const bool same = glm::length(gpu.vertices[a].position - gpu.vertices[b].position) < 1e-6f &&
                              glm::length(gpu.vertices[a].normal - gpu.vertices[b].normal) < 1e-6f;
            EXPECT_FALSE(same) << "vertices " << a << " and " << b << " are one corner";
        }
    }
}

TEST(MeshLibrary, WeldingJoinsTheSeamsAndPolesOfRoundShapes) {
    // A sphere's seam and poles, a rounded box's shared rims: a third or more of their vertices.
    for (const char* name : {meshes::kSphere, meshes::kRoundedBox, meshes::kCapsule}) {
        const MeshData* mesh = meshes::find(name);
        EXPECT_LT(meshes::welded(*mesh).vertices.size() * 4, mesh->vertices.size() * 3) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Library, MeshLibraryTest,
                         ::testing::Values(MeshCase{meshes::kBox, Vec3(1), true},
                                           MeshCase{meshes::kRoundedBox, Vec3(1), true},
                                           MeshCase{meshes::kCylinder, Vec3(1), true},
                                           MeshCase{meshes::kSphere, Vec3(1), true},
                                           MeshCase{meshes::kCapsule, Vec3(1, 2, 1), true},
                                           MeshCase{meshes::kPlane, Vec3(1, 0, 1), false},
                                           MeshCase{meshes::kQuad, Vec3(1, 1, 0), false},
                                           MeshCase{meshes::kRingedDisc, Vec3(1, 0, 1), false}),
                         [](const ::testing::TestParamInfo<MeshCase>& p) { return std::string(p.param.name); });

TEST(MeshLibrary, UnknownNameHasNoMesh) {
    EXPECT_EQ(meshes::find("Teapot"), nullptr);
    EXPECT_EQ(meshes::find(""), nullptr);
}

TEST(MeshLibrary, RoundedBoxClampsItsRadius) {
    // A radius beyond half a side would turn the box inside out; it becomes a sphere-like box.
    MeshData m = meshes::roundedBox(2.0f, 2);
    for (const MeshVertex& v : m.vertices) EXPECT_LE(glm::length(v.position), 0.5f + 1e-4f);
}

}  // namespace
}  // namespace tz::quarn::platform
