#pragma once
// Draws a scene into the current GL ES 2 framebuffer. Each library mesh lives in GPU
// buffers made the first time it is drawn; a frame uploads only its instances (a model
// matrix and a colour each) and its quads, into buffers that only grow, and draws one call
// per mesh in use (per instance where the context cannot instance) and one per run of
// quads. Needs a current context for its whole life (made, drawn with and destroyed on the
// same context); the window host, the page and the offscreen screenshot each own one.
//
// Every GPU resource can be made again from what the renderer keeps on the CPU (the mesh
// library, the atlas pixels, the shader sources): rebuildGpuResources() after the context
// was lost and a new one stands in its place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "platform/render/frame_builder.hpp"
#include "platform/render/gl/gl_held_frame.hpp"
#include "platform/render/gl/gl_instancing.hpp"
#include "platform/render/gl/gl_multisample.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_scene_target.hpp"
#include "platform/render/ui_atlas.hpp"

namespace tz::quarn::platform {

class Log;
class Scene;

struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    // The pixels the 3D scene was drawn at (less than the framebuffer's on a dense screen).
    int sceneWidth = 0;
    int sceneHeight = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the atlas with the UI font from `fontBytes` (see loadUiFont) and the GPU
    // resources. A font that cannot be used is reported to `log` and the renderer goes on
    // without text; false only when GL itself fails, with the reason in `error`. `loader`
    // finds the instancing entry points natively (none: one draw per instance).
    bool init(const std::string& fontBytes, Log& log, std::string& error, gl::ProcLoader loader = nullptr);
    // init() in parts, for a host that lets the browser run between them (the page, where
    // no task of the start should be long): drawAtlasShapes() and bakeAtlasFont() draw the
    // atlas on the CPU, before or after beginInit() (they need no GL context yet, which
    // lets a host draw them while its context is still to come); drawAtlasShapes() draws a
    // few shapes a call and says true while shapes are left. beginInit() hands every
    // shader to the driver; finishInit() asks how the shaders went and makes the rest.
    // The shapes before the font, and finishInit() last.
    bool drawAtlasShapes();
    void bakeAtlasFont(const std::string& fontBytes, Log& log);
    void beginInit(Log& log, gl::ProcLoader loader = nullptr);
    bool finishInit(std::string& error);

    // Draws `scene` into the bound framebuffer, `width` x `height` pixels.
    FrameStats draw(Scene& scene, int width, int height);
    // The same, unless the frame would be the very picture this renderer drew last (the
    // same draw state to the last byte, at the same size): then nothing is drawn and false
    // comes back, so that a host keeps showing that picture instead of drawing it again.
    bool drawIfChanged(Scene& scene, int width, int height, FrameStats* stats = nullptr);
    const FrameGeometry& lastFrame() const { return builder_.frame(); }

    // Draws `leaving` into the held picture (see held_picture.hpp), at the size of the last
    // frame drawn (the engine's screen before any), with the bound framebuffer left as it
    // is; false when nothing could be drawn. What a host's keeper calls, its context current.
    bool holdPicture(Scene& leaving);

    // Makes every GPU resource again on the current context, from the CPU-side data. For a
    // context that was lost (the browser's webglcontextlost, then webglcontextrestored) or
    // replaced: the old names died with it, so they are forgotten, never deleted (on the
    // new context the same numbers may already name someone else's objects). False with
    // the reason when GL fails; draw() then draws nothing until a rebuild succeeds.
    bool rebuildGpuResources(std::string& error);

    // Whether meshes are drawn instanced; off draws each instance on its own (the path of
    // contexts without instancing), for tests that compare both.
    bool instancing() const { return useInstancing_; }
    void setInstancing(bool on) { useInstancing_ = on && instancing_.available(); }

    // Whether the scene's own target (see below) is multisampled where the context can: on
    // by default; off for the figures of what multisampling costs.
    void setMultisampling(bool on);

    // The render scale: the 3D scene is drawn at most this many framebuffer pixels per
    // point (the screen's pixelRatio) and stretched over the rest, while the screen's UI
    // (text above all) is drawn at the full size on top. On a phone of three pixels per
    // point the scene then costs less than half the pixels, and looks the same at arm's
    // length. 0 or less: always the full size.
    static constexpr float kMostScenePixelsPerPoint = 2.0f;
    void setMostScenePixelsPerPoint(float most) { mostScenePixelsPerPoint_ = most; }
    float mostScenePixelsPerPoint() const { return mostScenePixelsPerPoint_; }
    // The share of the framebuffer's size the scene is drawn at, for a screen of
    // `pixelRatio` pixels per point: 1 or less.
    float sceneScale(float pixelRatio) const;

private:
    struct Shader {
        gl::Program program;
        GLint toClip = -1, towardLight = -1, light = -1, atlas = -1;
        // After program.begin(): the program's link and its uniforms.
        bool finish(std::string& error);
    };
    struct GpuMesh {
        const MeshData* mesh = nullptr;
        GLuint vertices = 0;
        GLuint indices = 0;
    };
    // A buffer that grows to the largest frame seen and is then only written into.
    struct StreamBuffer {
        GLuint name = 0;
        std::size_t capacity = 0;
        void upload(GLenum target, const void* data, std::size_t bytes, std::size_t offset = 0);
        void reserve(GLenum target, std::size_t bytes);
    };

    bool createGpuResources(std::string& error);
    void beginShaders();
    bool finishGpuResources(std::string& error);
    void forgetGpuResources();
    void deleteGpuResources();
    const GpuMesh& gpuMesh(const MeshData& mesh);

    void uploadInstances(const FrameGeometry& frame);
    void useMeshShader(const FrameGeometry& frame);
    void useShadowShader(const FrameGeometry& frame);
    void drawShadows(const FrameGeometry& frame, FrameStats& stats);
    void useQuadShader(const Mat4& toClip);
    void drawBackdrop(const FrameGeometry& frame, FrameStats& stats);
    void enableAttributes(unsigned mask);
    void drawInstances(const MeshData& mesh, const MeshInstance* instances, std::size_t count, std::size_t offset,
                       FrameStats& stats);
    void drawQuads(const DrawStep& step, FrameStats& stats);
    void drawBlendedSteps(const FrameGeometry& frame, const std::vector<DrawStep>& steps, const Mat4& toClip,
                          FrameStats& stats);
    FrameStats drawFrame(Scene& scene, const FrameGeometry& frame, int width, int height);
    void drawWorld(const FrameGeometry& frame, FrameStats& stats);
    // Stretches the scene drawn at fewer pixels over the bound framebuffer.
    void present(GLuint sceneTexture, FrameStats& stats);
    // The held picture of the scene before, while the engine holds one (and its GPU memory
    // given back once it does not): it covers the whole frame, so nothing else is drawn
    // under it and true comes back.
    bool drawHeldPicture(Scene& scene, int width, int height, FrameStats& stats);

    UiAtlas atlas_;
    FrameBuilder builder_{atlas_};
    gl::Instancing instancing_;
    bool useInstancing_ = false;

    Shader meshShader_;
    Shader quadShader_;
    Shader backdropShader_;
    Shader shadowShader_;
    Shader presentShader_;
    GLuint presentQuad_ = 0;
    gl::Multisampling multisampling_;
    bool useMultisampling_ = true;
    gl::SceneTarget sceneTarget_;
    gl::HeldFrame held_;
    bool holding_ = false;  // drawing the leaving scene into the held picture
    int drawnWidth_ = 0, drawnHeight_ = 0;
    float mostScenePixelsPerPoint_ = kMostScenePixelsPerPoint;
    GLuint texture_ = 0;
    GLuint quadIndices_ = 0;
    StreamBuffer instanceBuffer_;
    StreamBuffer quadBuffer_;
    std::vector<GpuMesh> meshes_;
    // Where each opaque group's instances start in the instance buffer, and the see-through ones.
    std::vector<std::size_t> groupOffsets_;
    std::size_t seeThroughOffset_ = 0;
    std::size_t shadowOffset_ = 0;
    // A digest of the last picture drawn (0: none, or one to be drawn again whatever comes).
    std::uint64_t lastPicture_ = 0;
    const Shader* current_ = nullptr;
    unsigned enabled_ = 0;
    bool ready_ = false;
};

// The UI font's bytes from the asset folder (fonts/ui.ttf); empty, with a warning in `log`,
// when the file is missing.
std::string loadUiFont(Log& log);

}  // namespace tz::quarn::platform
