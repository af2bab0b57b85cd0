#pragma once
// One frame as the GPU gets it, built without GL, so that what a frame draws (and how many
// draw calls it costs) can be checked without a display. Meshes stay on the GPU: the world
// is lists of mesh instances, each a model matrix and a colour, drawn one call per mesh.
// Only what is made anew every frame (labels, badges, world cards and the screen UI) is
// streamed, as quads from the one atlas texture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

struct MeshData;

// One object's draw state for a library mesh: the first three rows of its model matrix
// (the fourth is always 0 0 0 1) and its lit colour.
struct MeshInstance {
    Vec4 rows[3];
    std::uint8_t color[4] = {255, 255, 255, 255};
};
static_assert(sizeof(MeshInstance) == 52, "the instance layout is shared with the shaders");

// A quad corner of the streamed geometry: flat, unlit, coverage from the atlas.
struct StreamVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
};
static_assert(sizeof(StreamVertex) == 24, "the vertex layout is shared with the shaders");

// The instances of one mesh in the opaque pass. Mirrored instances (a negative scale)
// come out wound the other way round on screen and are drawn apart.
struct InstanceGroup {
    const MeshData* mesh = nullptr;
    bool mirrored = false;
    // Flat meshes (planes and quads) lie on another surface: they are drawn after the solid
    // ones and pulled a little towards the camera, so that they win over the surface they
    // lie on instead of fighting it.
    bool flat = false;
    std::vector<MeshInstance> instances;
};

// One draw call of a blended pass: `count` quads of the stream from quad `first`, or (with
// a mesh) `count` see-through instances from `first` of FrameGeometry::seeThrough.
struct DrawStep {
    const MeshData* mesh = nullptr;
    bool mirrored = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

enum class DrawPass : std::uint8_t {
    Opaque,       // world meshes: depth tested and written, back faces culled; then the blob shadows
    Transparent,  // world labels, badges and see-through surfaces: depth tested, blended, back to front
    Overlay,      // the screen-space UI: no depth, blended, in hierarchy order
};
inline constexpr std::size_t kPassCount = 3;

struct FrameGeometry {
    // Quads are drawn with 16-bit indices into one draw's vertices: at most this many a draw.
    static constexpr std::uint32_t kMaxQuadsPerDraw = 65536 / 4;

    int width = 0;
    int height = 0;
    Color clearColor{0.53f, 0.77f, 0.93f, 1.0f};
    bool hasCamera = false;
    Mat4 worldToClip{1.0f};
    Mat4 screenToClip{1.0f};  // screen pixels (origin lower left) to clip space
    // Whether world triangles wound as the meshes are (outward by the right-hand rule)
    // come out counter-clockwise on screen with this camera.
    bool frontFaceCounterClockwise = true;
    Vec3 towardLight{0.0f, 1.0f, 0.0f};
    float ambient = 0.55f;
    float diffuse = 0.5f;

    // The opaque pass: only the first `opaqueUsed` groups hold this frame's instances (the
    // rest keep their memory for later frames). Groups come in the order their meshes were
    // first met; the flat ones are drawn after all solid ones.
    std::vector<InstanceGroup> opaque;
    std::size_t opaqueUsed = 0;
    // Blob shadows on the ground (see BlobShadow): instances of one flat disc, drawn in one
    // call after the opaque pass, blended, before anything see-through.
    const MeshData* shadowMesh = nullptr;
    std::vector<MeshInstance> shadows;
    // See-through instances, referred to by the transparent pass's steps.
    std::vector<MeshInstance> seeThrough;
    // Four corners a quad: the backdrop's, the transparent pass's, then the overlay's.
    std::vector<StreamVertex> quads;
    // Screen-space quads drawn right after the clear, behind everything (a Sky).
    std::vector<DrawStep> backdrop;
    std::vector<DrawStep> transparent;
    std::vector<DrawStep> overlay;

    std::size_t quadCount() const { return quads.size() / 4; }
    std::size_t drawCalls() const;
    std::size_t triangleCount() const;
};

}  // namespace tz::quarn::platform
