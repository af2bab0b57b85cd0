/*
 * Draws with several samples a pixel into renderbuffers and averages them into a plain
 * framebuffer. findMultisampling() fetches the functions and the sample limit, make() uses them to
 * build the target, and resolveInto() blits it once the drawing is done. The target keeps its own
 * blit pointer and size, so resolving needs no Multisampling.
 */
#include "platform/render/gl/gl_multisample.hpp"

namespace tz::quarn::platform::gl {

namespace {

// GL ES 3 names, which the GL ES 2 headers do not have.
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kDrawFramebuffer = 0x8CA9;
constexpr GLenum kRgba8 = 0x8058;
constexpr GLenum kDepth24 = 0x81A6;
constexpr GLenum kMaxSamples = 0x8D57;

}  // namespace

Multisampling findMultisampling(ProcLoader loader) {
    Multisampling m;
    if (!loader || esMajorVersion() < 3) return m;
    m.storage = reinterpret_cast<Multisampling::Storage>(loader("glRenderbufferStorageMultisample"));
    m.blit = reinterpret_cast<Multisampling::Blit>(loader("glBlitFramebuffer"));
    if (!m.storage || !m.blit) return Multisampling{};
    GLint most = 0;
    glGetIntegerv(kMaxSamples, &most);
    // A failed query leaves the limit at 0, and offers() then refuses every sample count.
    m.maxSamples = glGetError() == GL_NO_ERROR ? most : 0;
    return m;
}

bool MultisampledTarget::make(const Multisampling& with, int samples, int width, int height) {
    // The old target goes first, so a refusal further down leaves this object empty. With a limit
    // of 4, asking for 4 samples passes offers(), while 8 or 1 is refused.
    release();
    if (!with.offers(samples)) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    with.storage(GL_RENDERBUFFER, samples, kRgba8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    with.storage(GL_RENDERBUFFER, samples, kDepth24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The caller's framebuffer comes back before the result is judged, so success and failure
    // leave the same one bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete || glGetError() != GL_NO_ERROR) {
        release();
        return false;
    }
    blit_ = with.blit;
    width_ = width;
    height_ = height;
    return true;
}

void MultisampledTarget::resolveInto(GLuint framebuffer) const {
    if (!framebuffer_) return;
    glBindFramebuffer(kReadFramebuffer, framebuffer_);
    glBindFramebuffer(kDrawFramebuffer, framebuffer);
    // Source and destination rectangles must match, as GL ES 3 does not scale a multisampled blit.
    // Only colour is copied; the depth samples stay behind.
    blit_(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets both the read and the draw binding, so reads no longer come from the
    // multisampled target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void MultisampledTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    forget();
}

}  // namespace tz::quarn::platform::gl
