#include "platform/app/offscreen/screenshot.hpp"

#include <memory>

#include "platform/app/offscreen/egl_surfaceless.hpp"
#include "platform/app/offscreen/png_file.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/held_picture.hpp"

namespace tz::quarn::platform {

namespace {

// What a draw is followed by.
enum class After { Nothing, Finish, ReadTopFirst, ReadBottomFirst };

// The engine's offscreen context and renderer. A failed start is remembered, so that a
// machine without EGL answers every later picture at once with the same reason.
class OffscreenRenderer : public EngineService {
public:
    // Starts the context and the renderer on first use, or after close().
    bool ready(Engine& engine) {
        if (!tried_) {
            tried_ = true;
            if (start(engine.log())) {
                // From now on a load keeps the leaving scene's last picture, as a screen does.
                keeping_ = HeldPicture::of(engine).attach(
                    [this](Scene& leaving) { return context_.makeCurrent() && renderer_->holdPicture(leaving); });
            }
        }
        return renderer_ != nullptr;
    }
    const std::string& error() const { return error_; }
    GlRenderer* renderer() { return renderer_.get(); }

    void close(bool restartDriver) {
        keeping_.reset();
        if (renderer_) {
            context_.makeCurrent();
            renderer_.reset();
        }
        context_.close();
        if (restartDriver) EglSurfaceless::shutDownDriver();
        tried_ = false;
        error_.clear();
    }

    void setMultisampling(bool on) {
        multisampling_ = on;
        if (renderer_ && context_.makeCurrent()) renderer_->setMultisampling(on);
        useOuterSamples(on);
    }

    void finish() {
        if (!renderer_ || !context_.makeCurrent()) return;
        context_.resolve();
        glFinish();
    }

    // A new context in place of the old one, with everything the renderer had on the GPU
    // made again from its own data: the renderer's names die with the old context unused.
    bool replaceContext(std::string& error) {
        // Needs a started renderer, which readyRenderer() has checked. If open() fails, the
        // renderer stays without a context and render() returns false at makeCurrent().
        context_.close();
        if (!context_.open(error)) return false;
        return renderer_->rebuildGpuResources(error);
    }

    bool render(Scene& scene, int width, int height, After after, RgbaPicture* picture, std::string& error,
                FrameStats* stats) {
        if (!context_.makeCurrent()) {
            error = "the offscreen GL context could not be made current";
            return false;
        }
        // As the page does: where the scene is drawn into a target of its own (the render
        // scale), that target takes the samples, and the framebuffer it is stretched over
        // takes none, as they would smooth no edge and cost every pixel of the screen four times.
        useOuterSamples(multisampling_ && !(renderer_->sceneScale(scene.engine().screen().pixelRatio) < 1.0f));
        if (!context_.bindFramebuffer(width, height, error)) return false;
        FrameStats drawn = renderer_->draw(scene, width, height);
        if (stats) *stats = drawn;
        // What a display does after every frame, the multisampled picture averaged, is the
        // GPU's work: a frame only handed to GL is resolved when it is finished.
        switch (after) {
            case After::Nothing: return true;
            case After::Finish:
                context_.resolve();
                glFinish();
                return true;
            case After::ReadTopFirst:
            case After::ReadBottomFirst: context_.resolve(); break;
        }
        picture->width = width;
        picture->height = height;
        picture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        context_.readPixels(width, height, picture->pixels.data(), after == After::ReadTopFirst);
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
    void useOuterSamples(bool on) {
        if (on == outerSamples_) return;
        outerSamples_ = on;
        context_.setMultisampling(on);
        // Made anew at the next picture: a framebuffer of another size is never the size asked.
        if (context_.isOpen() && context_.makeCurrent()) context_.dropFramebuffers();
    }

    bool start(Log& log) {
        if (!context_.open(error_)) return false;
        renderer_ = std::make_unique<GlRenderer>();
        if (!renderer_->init(loadUiFont(log), log, error_, EglSurfaceless::entryPoint)) {
            renderer_.reset();
            return false;
        }
        renderer_->setMultisampling(multisampling_);
        return true;
    }

    bool tried_ = false;
    bool multisampling_ = true;  // what the caller asked for
    bool outerSamples_ = true;   // what the context's framebuffer is made with
    EglSurfaceless context_;  // declared first: outlives the renderer
    std::unique_ptr<GlRenderer> renderer_;
    std::shared_ptr<HeldPicture::Keeper> keeping_;
    std::string error_;
};

OffscreenRenderer* readyRenderer(Engine& engine, std::string& error) {
    OffscreenRenderer* offscreen = engine.find<OffscreenRenderer>();
    if (!offscreen) offscreen = &engine.install(std::make_unique<OffscreenRenderer>());
    if (!offscreen->ready(engine)) {
        error = "no offscreen renderer: " + offscreen->error();
        return nullptr;
    }
    return offscreen;
}

bool renderWith(Engine& engine, After after, RgbaPicture* picture, std::string& error, FrameStats* stats) {
    Scene* scene = engine.scene();
    if (!scene) {
        error = "no scene is loaded";
        return false;
    }
    const Screen& screen = engine.screen();
    // Checked before the renderer is asked for, so a screen without area never starts the GL
    // driver.
    if (screen.width <= 0 || screen.height <= 0) {
        error = "the screen has no area";
        return false;
    }
    OffscreenRenderer* offscreen = readyRenderer(engine, error);
    return offscreen && offscreen->render(*scene, screen.width, screen.height, after, picture, error, stats);
}

}  // namespace

bool renderOffscreen(Engine& engine, RgbaPicture& picture, std::string& error, FrameStats* stats) {
    return renderWith(engine, After::ReadTopFirst, &picture, error, stats);
}

bool drawOffscreen(Engine& engine, FrameStats& stats, std::string& error, bool finish) {
    return renderWith(engine, finish ? After::Finish : After::Nothing, nullptr, error, &stats);
}

void finishOffscreen(Engine& engine) {
    if (OffscreenRenderer* offscreen = engine.find<OffscreenRenderer>()) offscreen->finish();
}

void setOffscreenMultisampling(Engine& engine, bool on) {
    std::string error;
    if (OffscreenRenderer* offscreen = readyRenderer(engine, error)) offscreen->setMultisampling(on);
}

void closeOffscreen(Engine& engine, bool restartDriver) {
    if (OffscreenRenderer* offscreen = engine.find<OffscreenRenderer>()) {
        offscreen->close(restartDriver);
    } else if (restartDriver) {
        // An engine without a renderer can still follow a probe or another engine that left the
        // display initialised, so the driver is shut down here too.
        EglSurfaceless::shutDownDriver();
    }
}

GlRenderer* offscreenRenderer(Engine& engine, std::string& error) {
    OffscreenRenderer* offscreen = readyRenderer(engine, error);
    return offscreen ? offscreen->renderer() : nullptr;
}

bool replaceOffscreenContext(Engine& engine, std::string& error) {
    OffscreenRenderer* offscreen = readyRenderer(engine, error);
    return offscreen && offscreen->replaceContext(error);
}

bool renderScreenshot(Engine& engine, const std::string& file, std::string& error) {
    if (file.empty()) {
        error = "no file name was given";
        return false;
    }
    // Rows stay in the order GL reads them; the encoder takes them bottom first.
    RgbaPicture picture;
    if (!renderWith(engine, After::ReadBottomFirst, &picture, error, nullptr)) return false;
    // The final `true` marks the rows as bottom first, matching ReadBottomFirst above; the two
    // must change together.
    return writePng(file, PngRows{picture.width, picture.height, picture.pixels.data(), true}, error);
}

bool writePicture(const std::string& file, const RgbaPicture& picture, std::string& error) {
    // A 2 x 3 picture must have exactly 24 bytes. Negative sides count as 0, since converting them
    // directly would give a huge size. An empty picture of size 0 passes here and is refused by
    // encodePng().
    if (picture.pixels.size() != static_cast<std::size_t>(std::max(picture.width, 0)) *
                                     static_cast<std::size_t>(std::max(picture.height, 0)) * 4) {
        error = "the picture's pixels do not fill its size";
        return false;
    }
    return writePng(file, PngRows{picture.width, picture.height, picture.pixels.data(), false}, error);
}

bool offscreenAvailable(std::string& reason) {
    // The probe's destructor closes the context on return and leaves none current on this thread.
    EglSurfaceless probe;
    return probe.open(reason);
}

}  // namespace tz::quarn::platform
