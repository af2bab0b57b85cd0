#pragma once
// One frame as the GPU gets it: batches of triangles in three passes, all drawn from the
// one atlas texture. Building this needs no GL, so what a frame draws (and how many draw
// calls it costs) can be checked without a display.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

// A normal of zero marks an unlit vertex (text, sprites, UI), drawn in its plain colour.
struct DrawVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};
    Vec2 uv{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
};
static_assert(sizeof(DrawVertex) == 36, "the vertex layout is shared with the shaders");

enum class DrawPass : std::uint8_t {
    Opaque,       // world geometry: depth tested and written, back faces culled
    Transparent,  // world labels, badges and see-through surfaces: depth tested, blended, back to front
    Overlay,      // the screen-space UI: no depth, blended, in hierarchy order
};
inline constexpr std::size_t kPassCount = 3;

// At most 65536 vertices, so that 16-bit indices reach every one.
struct DrawBatch {
    static constexpr std::size_t kMaxVertices = 65536;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint16_t> indices;
    bool empty() const { return indices.empty(); }
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

struct FrameGeometry {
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
    // Batches of each pass in drawing order; only the first `used[p]` of pass p hold
    // this frame's triangles (the rest keep their memory for later frames).
    std::vector<DrawBatch> batches[kPassCount];
    std::size_t used[kPassCount] = {0, 0, 0};

    std::size_t drawCalls() const;
    std::size_t triangleCount() const;
};

}  // namespace tz::quarn::platform
