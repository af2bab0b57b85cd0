/*
 * Keeps an off-screen colour texture with a depth buffer and lends it out for one scene at a time.
 * A frame calls bind, draws, then calls finish, which resolves any samples into the texture and
 * hands it back for stretching. The GL names and the size persist between frames, so storage is
 * allocated again only when the size changes or the names were dropped.
 */
#include "platform/render/gl/gl_scene_target.hpp"

#include <GLES2/gl2ext.h>

namespace tz::quarn::platform::gl {

bool SceneTarget::bind(int width, int height, const Multisampling& multisampling) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_.framebuffer() : framebuffer_);
        return true;
    }
    release();
    GLint previous = 0;
    // Read before anything is bound here, so that a failure can put the caller's framebuffer back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Stretched over the framebuffer: each shown pixel a blend of the scene's nearest four.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // 24 bits of depth, as windows and pages have: with 16 the track's lane lines would
    // fight the road far ahead. WebGL 1 offers them only with a stencil.
#ifdef __EMSCRIPTEN__
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_STENCIL_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, 0x821A /* DEPTH_STENCIL_ATTACHMENT */, GL_RENDERBUFFER, depth_);
#else
    glRenderbufferStorage(GL_RENDERBUFFER, hasExtension("GL_OES_depth24") ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16,
                          width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
#endif
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The error check also catches storage that could not be allocated. release() zeroes the size,
    // so the next bind tries again.
    if (!complete || glGetError() != GL_NO_ERROR) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    if (multisampled_.make(multisampling, kSamples, width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    return true;
}

GLuint SceneTarget::finish(GLuint outer) {
    multisampled_.resolveInto(framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, outer);
    return texture_;
}

void SceneTarget::release() {
    multisampled_.release();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    forget();
}

// With framebuffer_ at 0 the next bind builds everything anew, even at an unchanged size.
void SceneTarget::forget() {
    multisampled_.forget();
    framebuffer_ = texture_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace tz::quarn::platform::gl
