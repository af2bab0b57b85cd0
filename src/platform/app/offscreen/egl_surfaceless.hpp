#pragma once
// A GL ES 2 context with no window and no display server, on Mesa's surfaceless EGL
// platform: what pictures are rendered with on build machines and in tests. Drawing goes
// into a framebuffer object of the wanted size.
#include <string>

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include "platform/render/gl/gl_multisample.hpp"

namespace tz::quarn::platform {

class EglSurfaceless {
public:
    EglSurfaceless() = default;
    ~EglSurfaceless();
    EglSurfaceless(const EglSurfaceless&) = delete;
    EglSurfaceless& operator=(const EglSurfaceless&) = delete;

    // False with the reason when this machine offers no surfaceless EGL or no GL ES 2.
    bool open(std::string& error);
    bool isOpen() const { return context_ != EGL_NO_CONTEXT; }
    // Destroys the context (and its framebuffer); open() makes a new one.
    void close();
    // Shuts the surfaceless display down, so that the next open() starts the GL driver
    // anew and reads its environment again. Only while no context of the process is open.
    static void shutDownDriver();
    bool makeCurrent();
    // A GL entry point of the current context, by name.
    static void* entryPoint(const char* name);

    // Binds a framebuffer of `width` x `height` (colour and depth), remade on a size change.
    // Where the context can (GL ES 3, which Mesa hands out for an ES 2 request), drawing
    // goes into a multisampled one of kSamples samples, resolved by resolve().
    bool bindFramebuffer(int width, int height, std::string& error);
    // Drops the framebuffers; the next bindFramebuffer() makes them anew.
    void dropFramebuffers() { dropFramebuffer(); }
    // Averages the multisampled drawing into the framebuffer that pixels are read from;
    // nothing to do without multisampling.
    void resolve();
    static constexpr int kSamples = 4;
    int samples() const { return samples_; }
    // Whether framebuffers made from now on are multisampled where the context can (on by
    // default); for the figures of what multisampling costs.
    void setMultisampling(bool on) { multisampling_ = on; }
    // The bound framebuffer's pixels, RGBA: `width` x `height` of them exactly, top row
    // first, or bottom row first as GL hands them.
    void readPixels(int width, int height, unsigned char* rgba, bool topFirst = true) const;

private:
    void dropFramebuffer();
    // The multisampled framebuffer beside the resolved one, when the context offers it.
    void makeMultisampled(int width, int height);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    gl::MultisampledTarget multisampled_;
    int samples_ = 0;
    bool multisampling_ = true;
    int width_ = 0, height_ = 0;
};

}  // namespace tz::quarn::platform
