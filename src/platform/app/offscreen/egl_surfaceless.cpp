/*
 * Renders GL ES 2 pictures without a window or any EGL surface. A context is opened on Mesa's
 * surfaceless display, then a framebuffer of the wanted size is bound, drawn into, resolved and
 * read back as RGBA bytes. Drawing goes to a multisampled target when one could be made, otherwise
 * straight to the texture-backed framebuffer. The GL objects belong to the context, so it has to
 * be current whenever they are made, bound, read or deleted.
 */
#include "platform/app/offscreen/egl_surfaceless.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>

namespace tz::quarn::platform {

namespace {

// Matches whole words in a space-separated list. Looking for "GL_OES_depth24" in "GL_OES_depth24_x
// GL_OES_depth24", the first hit is followed by '_' and rejected, and the search goes on to the
// second. A null list counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

EglSurfaceless::~EglSurfaceless() { close(); }

// Serves as the function loader that makeMultisampled hands to gl::findMultisampling.
void* EglSurfaceless::entryPoint(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

void EglSurfaceless::close() {
    if (context_ != EGL_NO_CONTEXT) {
        // The deletions act on whichever context is current, so ours comes first. It is then
        // released before being destroyed, because EGL keeps a context alive while it is current.
        makeCurrent();
        dropFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
    }
    // The display is left initialised: terminating it unloads the GL driver, and a later
    // context in the same process (the next picture, the next test) would load it again.
    // EGL hands the same display back to the next open().
}

void EglSurfaceless::shutDownDriver() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return;
    // The same arguments as in open() give the same display, so no handle has to be kept for this.
    // Terminating affects every user of that display in the process, so contexts are to be closed
    // beforehand.
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
}

// Does nothing when already open. Each failure writes its reason to `error` and leaves context_ at
// EGL_NO_CONTEXT.
bool EglSurfaceless::open(std::string& error) {
    if (isOpen()) return true;
    // Asked without a display, since this decides whether one can be opened; EGL without client
    // extensions answers null, which hasExtension takes as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless) on this machine";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL cannot open platform displays (eglGetPlatformDisplayEXT is missing)";
        return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
        display_ = EGL_NO_DISPLAY;
        error = "the surfaceless EGL display could not be initialised";
        return false;
    }
    if (!hasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface (EGL_KHR_surfaceless_context)";
        return false;
    }
    // No surface is ever made, but configurations are only offered for some surface kind;
    // the pbuffer kind is the one a surfaceless display has.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed with no match, hence the test of the count too. A context
    // without a configuration will do then, as there is no surface it would have to match.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &configs) || configs < 1) {
        if (!hasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
            error = "EGL offers no GL ES 2 configuration";
            return false;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    // The bound API decides which kind of context eglCreateContext makes, so this has to come
    // before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        error = "EGL could not create a GL ES 2 context";
        return false;
    }
    if (!makeCurrent()) {
        eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
        error = "the surfaceless GL ES 2 context could not be made current";
        return false;
    }
    return true;
}

bool EglSurfaceless::makeCurrent() {
    // Without the first test, a call with no context could release whatever is current and still
    // report success.
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

// Asking again for the same size only rebinds and keeps the old contents; another size rebuilds
// everything. A failure leaves no framebuffer behind, not even the previous one.
bool EglSurfaceless::bindFramebuffer(int width, int height, std::string& error) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_.framebuffer() : framebuffer_);
        return true;
    }
    dropFramebuffer();
    // The largest picture the driver can hold: its colour texture, its depth buffer and the
    // viewport that draws into them.
    GLint maxSize = 0, maxTexture = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The tightest limit wins: with 16384 for renderbuffers, 8192 for textures and a 16384x16384
    // viewport, a side may be 8192 at most.
    maxSize = std::min({maxSize, maxTexture, maxViewport[0], maxViewport[1]});
    // Clears errors left by earlier calls, so that the out-of-memory check below sees those of
    // this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "the screen size " + std::to_string(width) + "x" + std::to_string(height) +
                " cannot be rendered (1 to " + std::to_string(maxSize) + " pixels a side)";
        return false;
    }
    // A texture as the colour target: RGBA8 renderbuffers are an extension in GL ES 2.
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The null pointer reserves storage with undefined contents, so a picture has to clear it
    // before drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // 24 bits of depth where the context has them, as windows and pages get: with 16, the
    // road's lane lines would fight the road far ahead.
    const bool depth24 = hasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_OES_depth24");
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depth24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glGetError() == GL_OUT_OF_MEMORY) {
        dropFramebuffer();
        error = "the GL driver has no memory for a picture of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        dropFramebuffer();
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    width_ = width;
    height_ = height;
    makeMultisampled(width, height);
    return true;
}

// Antialiasing is optional: when it is switched off or cannot be made, samples_ stays 0 and no
// error is reported.
void EglSurfaceless::makeMultisampled(int width, int height) {
    if (multisampling_ && multisampled_.make(gl::findMultisampling(entryPoint), kSamples, width, height)) {
        samples_ = kSamples;
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer());
    }
}

// Has to run after drawing and before the picture is taken from framebuffer_, since multisampled
// drawing does not land there by itself.
void EglSurfaceless::resolve() { multisampled_.resolveInto(framebuffer_); }

// Reads from the framebuffer bound at the call. `rgba` must have room for width * height * 4
// bytes; with `topFirst` false the rows stay in GL's order.
void EglSurfaceless::readPixels(int width, int height, unsigned char* rgba, bool topFirst) const {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!topFirst) return;
    // GL hands rows bottom first; pictures are stored top first.
    std::vector<unsigned char> row(rowBytes);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = rgba + static_cast<std::size_t>(y) * rowBytes;
        unsigned char* b = rgba + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

// Also used on a half-built framebuffer, so each name is tested first. Zeroing them makes a second
// call harmless and forces the next bindFramebuffer to build anew.
void EglSurfaceless::dropFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    multisampled_.release();
    framebuffer_ = colour_ = depth_ = 0;
    samples_ = 0;
    width_ = height_ = 0;
}

}  // namespace tz::quarn::platform
