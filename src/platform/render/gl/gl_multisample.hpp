#pragma once
// Multisampled drawing into a framebuffer object: GL ES 3 (and WebGL 2) have multisampled
// renderbuffers and the blit that averages them into a plain framebuffer; GL ES 2 and
// WebGL 1 have neither (their default framebuffer may be multisampled by the window or
// the browser, which needs nothing of this). The shaders stay GLSL ES 1.00 either way.
#include <GLES2/gl2.h>

#include "platform/render/gl/gl_instancing.hpp"

namespace tz::quarn::platform::gl {

struct Multisampling {
    using Storage = void(GL_APIENTRYP)(GLenum target, GLsizei samples, GLenum format, GLsizei width, GLsizei height);
    using Blit = void(GL_APIENTRYP)(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                                    GLbitfield mask, GLenum filter);
    Storage storage = nullptr;
    Blit blit = nullptr;
    int maxSamples = 0;

    bool offers(int samples) const { return storage && blit && samples > 1 && maxSamples >= samples; }
};

// What the current context offers: only a GL ES 3 context (natively through `loader`).
Multisampling findMultisampling(ProcLoader loader);

// A framebuffer of `samples` colour (RGBA8) and depth (24-bit) samples a pixel.
class MultisampledTarget {
public:
    // Made anew at this size; false (and nothing kept) when the context refuses it.
    bool make(const Multisampling& with, int samples, int width, int height);
    // Averages the samples into the colour of `framebuffer`, of the same size, and binds it.
    void resolveInto(GLuint framebuffer) const;
    GLuint framebuffer() const { return framebuffer_; }
    explicit operator bool() const { return framebuffer_ != 0; }
    void release();
    // The names died with a lost context: forgotten, never deleted.
    void forget() { framebuffer_ = colour_ = depth_ = 0; }

private:
    Multisampling::Blit blit_ = nullptr;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace tz::quarn::platform::gl
