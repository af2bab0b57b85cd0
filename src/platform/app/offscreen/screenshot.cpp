#include "platform/app/offscreen/screenshot.hpp"

#include <memory>

#include <stb/stb_image_write.h>

#include "platform/app/offscreen/egl_surfaceless.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

namespace {

void* eglEntryPoint(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// The engine's offscreen context and renderer. A failed start is remembered, so that a
// machine without EGL answers every later picture at once with the same reason.
class OffscreenRenderer : public EngineService {
public:
    // Starts the context and the renderer on first use, or after close().
    bool ready(Log& log) {
        if (!tried_) {
            tried_ = true;
            start(log);
        }
        return renderer_ != nullptr;
    }
    void close(bool restartDriver) {
        if (renderer_) {
            context_.makeCurrent();
            renderer_.reset();
        }
        context_.close();
        if (restartDriver) EglSurfaceless::shutDownDriver();
        tried_ = false;
        error_.clear();
    }
    void finish() {
        if (renderer_ && context_.makeCurrent()) glFinish();
    }
    const std::string& error() const { return error_; }

    // Reads the pixels into `picture`, or with none only waits for the drawing to finish
    // (when asked to).
    bool render(Scene& scene, int width, int height, RgbaPicture* picture, std::string& error, FrameStats* stats,
                bool finish) {
        if (!context_.makeCurrent()) {
            error = "the offscreen GL context could not be made current";
            return false;
        }
        if (!context_.bindFramebuffer(width, height, error)) return false;
        FrameStats drawn = renderer_->draw(scene, width, height);
        if (stats) *stats = drawn;
        if (!picture) {
            if (finish) glFinish();
            return true;
        }
        picture->width = width;
        picture->height = height;
        picture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        context_.readPixels(width, height, picture->pixels.data());
        return true;
    }

    ~OffscreenRenderer() override {
        // The renderer's GL objects go while their context is still current.
        if (renderer_) {
            context_.makeCurrent();
            renderer_.reset();
        }
    }

private:
    bool start(Log& log) {
        if (!context_.open(error_)) return false;
        renderer_ = std::make_unique<GlRenderer>();
        if (!renderer_->init(loadUiFont(log), log, error_, eglEntryPoint)) {
            renderer_.reset();
            return false;
        }
        return true;
    }

    bool tried_ = false;
    EglSurfaceless context_;  // declared first: outlives the renderer
    std::unique_ptr<GlRenderer> renderer_;
    std::string error_;
};

bool renderWith(Engine& engine, RgbaPicture* picture, std::string& error, FrameStats* stats, bool finish = true) {
    Scene* scene = engine.scene();
    if (!scene) {
        error = "no scene is loaded";
        return false;
    }
    const Screen& screen = engine.screen();
    if (screen.width <= 0 || screen.height <= 0) {
        error = "the screen has no area";
        return false;
    }
    OffscreenRenderer* offscreen = engine.find<OffscreenRenderer>();
    if (!offscreen) offscreen = &engine.install(std::make_unique<OffscreenRenderer>());
    if (!offscreen->ready(engine.log())) {
        error = "no offscreen renderer: " + offscreen->error();
        return false;
    }
    return offscreen->render(*scene, screen.width, screen.height, picture, error, stats, finish);
}

}  // namespace

bool renderOffscreen(Engine& engine, RgbaPicture& picture, std::string& error, FrameStats* stats) {
    return renderWith(engine, &picture, error, stats);
}

bool drawOffscreen(Engine& engine, FrameStats& stats, std::string& error, bool finish) {
    return renderWith(engine, nullptr, error, &stats, finish);
}

void finishOffscreen(Engine& engine) {
    if (OffscreenRenderer* offscreen = engine.find<OffscreenRenderer>()) offscreen->finish();
}

void closeOffscreen(Engine& engine, bool restartDriver) {
    if (OffscreenRenderer* offscreen = engine.find<OffscreenRenderer>()) {
        offscreen->close(restartDriver);
    } else if (restartDriver) {
        EglSurfaceless::shutDownDriver();
    }
}

bool renderScreenshot(Engine& engine, const std::string& file, std::string& error) {
    if (file.empty()) {
        error = "no file name was given";
        return false;
    }
    RgbaPicture picture;
    if (!renderOffscreen(engine, picture, error)) return false;
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4)) {
        error = "the picture could not be written to " + file;
        return false;
    }
    return true;
}

bool offscreenAvailable(std::string& reason) {
    EglSurfaceless probe;
    return probe.open(reason);
}

}  // namespace tz::quarn::platform
