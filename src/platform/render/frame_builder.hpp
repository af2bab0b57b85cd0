#pragma once
// Turns a scene into the frame's draw lists: every active mesh renderer and particle as an
// instance of its library mesh (model matrix and colour; the mesh itself stays on the GPU),
// world labels and images as camera-facing quads, and each canvas's images and labels on
// top. Instances of one mesh are drawn together and all quads share one texture, so a
// frame costs a draw call per mesh in use and a few more.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/render/alpha_image.hpp"
#include "platform/render/frame_geometry.hpp"
#include "platform/render/view_volume.hpp"

namespace tz::quarn::platform {

class Animator;
class BlobShadow;
class Camera;
class Canvas;
class DrawList;
class GameObject;
class ImageGraphic;
class Log;
class ParticleSystem;
class Renderer;
class Scene;
class Sky;
class TextGraphic;
class UiAtlas;
struct MeshData;
struct SpriteFrame;
struct ScreenRect;

class FrameBuilder {
public:
    explicit FrameBuilder(const UiAtlas& atlas) : atlas_(&atlas) {}

    // The frame for a framebuffer of `width` x `height` pixels, whose 3D scene is drawn at
    // `sceneScale` of that size (the render scale; it decides which objects are small enough
    // for their coarser meshes). The result lives until the next build.
    const FrameGeometry& build(Scene& scene, int width, int height, float sceneScale = 1.0f);
    const FrameGeometry& frame() const { return frame_; }

private:
    // World labels, images and see-through surfaces, drawn after the opaque world from
    // the farthest to the nearest.
    struct SeeThrough {
        float depth = 0.0f;
        const Renderer* renderer = nullptr;  // a see-through surface, or
        const TextGraphic* text = nullptr;   // a world label, or
        const ImageGraphic* image = nullptr; // a world image
        Color color{};                        // the surface's (see surfaceColor)
        Mat4 model{1.0f};
        Vec3 position{0.0f};
        Vec2 size{0.0f};
    };

    void setUpCamera(Scene& scene, float sceneScale);
    void collectWorld(const DrawList& lists);
    void collectCanvases(const Scene& scene, const DrawList& lists);
    // The pose of the nearest animator on or above a skinned body, worked out once a frame
    // for each figure; nullptr when no animator poses it.
    const Mat4* posingFor(const GameObject& body);
    // Where in posings_ the figure's pose is, worked out the first time the frame meets it.
    std::size_t posingIndex(const GameObject& figure, const Animator& animator);
    void addRenderer(const Renderer& renderer, const Mat4& model, const Color& surface, DrawPass pass);
    // The renderer's surface colour: "_BaseColor" times the palette band its "_BaseMap" offset picks.
    Color surfaceColor(const Renderer& renderer);
    // `lodBias`: the object's Renderer::lodBias.
    void addMesh(const MeshData& mesh, const Mat4& model, const std::uint8_t color[4], DrawPass pass,
                 float lodBias = 1.0f);
    InstanceGroup& groupFor(const MeshData& mesh, bool mirrored);
    // What the builder keeps of a library mesh, worked out the first time it is met: the
    // radius round its origin that holds every vertex, and its coarser form (if any) with
    // the radius on screen in pixels below which it takes that form (meshes::coarseBelowPixels).
    struct MeshInfo {
        const MeshData* mesh = nullptr;
        float radius = 0.0f;
        const MeshData* coarse = nullptr;
        float coarseBelowPixels = 0.0f;
    };
    const MeshInfo& meshInfo(const MeshData& mesh);
    // The quad list of `pass` to add to: the last step when it takes quads and has room.
    DrawStep& quadStep(DrawPass pass);
    void addParticles(const ParticleSystem& system);
    void addShadow(const BlobShadow& shadow);
    void addCanvas(const Canvas& canvas);
    // `disabled`: the object is inside a control that cannot be used (see disabledLook).
    void addUiObject(const GameObject& object, float scale, bool disabled);
    void addSky(const Sky& sky);
    void addSeeThrough(const SeeThrough& item);

    // Quads in the plane spanned by `right` and `up` from `origin`; `p0`, `p1` are corners
    // in that plane's units, optionally clipped to `clip` (same units).
    struct Plane2D {
        Vec3 origin, right, up;
    };
    void addQuad(DrawPass pass, const Plane2D& plane, Vec2 p0, Vec2 p1, const UvRect& uv, const std::uint8_t color[4],
                 const Vec2* clipMin = nullptr, const Vec2* clipMax = nullptr);
    void addSprite(DrawPass pass, const Plane2D& plane, Vec2 p0, Vec2 p1, const ImageGraphic& image, float pixelScale,
                   const Color& color);
    void addText(DrawPass pass, const Plane2D& plane, Vec2 p0, Vec2 p1, const TextGraphic& text, float lineHeight,
                 const Color& color);

    void warnOnce(const std::string& what);

    const UiAtlas* atlas_;
    Log* log_ = nullptr;
    FrameGeometry frame_;
    Vec3 cameraPosition_{0.0f};
    Vec3 cameraForward_{0.0f, 0.0f, 1.0f};
    Vec3 cameraRight_{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp_{0.0f, 1.0f, 0.0f};
    ViewVolume view_;
    std::vector<MeshInfo> meshInfo_;
    float pixelsPerUnit_ = 0.0f;
    std::vector<SeeThrough> seeThrough_;
    std::vector<const Canvas*> canvases_;
    struct CanvasPlace {
        const Canvas* canvas = nullptr;
        std::array<std::size_t, 24> path{};  // sibling indices from the root down
        std::size_t depth = 0;
    };
    std::vector<CanvasPlace> canvasOrder_;
    // The see-through items' drawing order: sort keys whose low half is the index.
    std::vector<std::uint64_t> seeThroughOrder_;
    std::vector<std::pair<const GameObject*, Mat4>> posings_;
    // The last parent of a skinned body that posingFor looked above, and the posing it found.
    static constexpr std::size_t kNoPosing = static_cast<std::size_t>(-1);
    const GameObject* lastParent_ = nullptr;
    std::size_t lastPosing_ = kNoPosing;
    std::set<std::string> warned_;
    std::u32string codePoints_;
};

}  // namespace tz::quarn::platform
