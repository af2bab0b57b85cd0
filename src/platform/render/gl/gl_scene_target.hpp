#pragma once
// Where the 3D scene is drawn when it is drawn at fewer pixels than the framebuffer it is
// shown in (GlRenderer::setMostScenePixelsPerPoint): a colour texture with its depth
// buffer, of the scene's own size, which is then stretched over the framebuffer before the
// screen's UI is drawn on top at full size. Where the context can, the scene is drawn
// multisampled first and averaged into the texture.
#include <GLES2/gl2.h>

#include "platform/render/gl/gl_multisample.hpp"

namespace tz::quarn::platform::gl {

class SceneTarget {
public:
    static constexpr int kSamples = 4;

    // Binds a target of `width` x `height`, made anew on a change of size; false when the
    // context cannot make one (the scene is then drawn at full size).
    bool bind(int width, int height, const Multisampling& multisampling);
    // The scene is drawn: its samples are averaged into the texture, which is returned,
    // and `outer` is bound again.
    GLuint finish(GLuint outer);
    int width() const { return width_; }
    int height() const { return height_; }
    void release();
    // The names died with a lost context: forgotten, never deleted.
    void forget();

private:
    GLuint framebuffer_ = 0, texture_ = 0, depth_ = 0;
    MultisampledTarget multisampled_;
    int width_ = 0, height_ = 0;
};

}  // namespace tz::quarn::platform::gl
