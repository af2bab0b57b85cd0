#pragma once
// Draws a scene into the current GL ES 2 framebuffer: the frame builder's batches, one draw
// call each, from one shader and one atlas texture. Needs a current context for its whole
// life (made, drawn with and destroyed on the same context); the window host and the
// offscreen screenshot each own one.
#include <cstddef>
#include <memory>
#include <string>

#include <GLES2/gl2.h>

#include "platform/render/frame_builder.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/ui_atlas.hpp"

namespace tz::quarn::platform {

class Log;
class Scene;

struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the shader and the atlas, with the UI font from `fontBytes` (see loadUiFont).
    // A font that cannot be used is reported to `log` and the renderer goes on without
    // text; false only when GL itself fails, with the reason in `error`.
    bool init(const std::string& fontBytes, Log& log, std::string& error);

    // Draws `scene` into the bound framebuffer, `width` x `height` pixels.
    FrameStats draw(Scene& scene, int width, int height);
    const FrameGeometry& lastFrame() const { return builder_.frame(); }

private:
    void drawBatch(const DrawBatch& batch);

    UiAtlas atlas_;
    FrameBuilder builder_{atlas_};
    // The atlas-textured program for cards and UI, and the solid one for opaque geometry.
    struct Shader {
        gl::Program program;
        GLint toClip = -1, towardLight = -1, light = -1, atlas = -1;
        bool build(const char* fragmentSource, std::string& error);
    };
    void use(const Shader& shader, const FrameGeometry& frame, const Mat4& toClip);
    Shader textured_;
    Shader solid_;
    GLuint texture_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    bool ready_ = false;
};

// The UI font's bytes from the asset folder (fonts/ui.ttf); empty, with a warning in `log`,
// when the file is missing.
std::string loadUiFont(Log& log);

}  // namespace tz::quarn::platform
