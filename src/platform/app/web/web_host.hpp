#pragma once
// The browser host: the engine stepped once per animation frame by the real time that
// passed, drawn into a WebGL 1 canvas that fills the page at the screen's own pixel density.
// Touches and the mouse act as fingers (origin at the lower left, in canvas pixels), the
// preference store lives in localStorage, sound goes through OpenAL and haptics through the
// vibration call. While the page is hidden the loop and the sound stop; when it returns the
// game goes on from where it was, without making up for the time away.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/app/steppable_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class BrowserStorage;
class GlRenderer;
class LocalStoragePrefStore;
class OpenAlAudioDevice;

struct WebConfig {
    std::string scenePath;                        // the scene a launch loads
    std::function<void(Engine&)> registerScenes;  // adds the game's scenes before anything loads
    std::uint64_t seed = 1;
    std::string canvas = "#canvas";               // CSS selector of the page's canvas
};

class WebHost : public SteppableHost {
public:
    // A stall (a debugger, a slow tab switch) must not become one giant step of the game.
    static constexpr double kLongestFrame = 0.1;

    explicit WebHost(WebConfig config);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Sets up GL, the services and the first scene; false with the reason (also shown on
    // the page) when the game cannot run in this browser.
    bool start(std::string& error);
    // Hands the frame loop to the browser's animation frames and returns; the host must
    // outlive the page.
    void run();

    // What the driver in the page asks of its host.
    Engine& engine() override { return *engine_; }
    // Frames of kFrameSeconds run now, between two animation frames.
    void stepFrames(std::int64_t frames) override;
    bool launch(const std::string& scenePath) override;
    // The real time the page's frames have measured (the clock of its game time).
    double seconds() const override { return engine_->time().realtimeSinceStartup; }

    // Called by the browser; public for the C callbacks only.
    void animationFrame();
    void visibilityChanged(bool hidden);
    void fingerDown(long id, double clientX, double clientY);
    void fingerMove(long id, double clientX, double clientY);
    void fingerUp(long id, double clientX, double clientY);
    bool mousePressed() const;

    // The canvas's GL context went away (a phone drops it in the background or when memory
    // is short): the game stops where it is. When the browser gives it back every GPU
    // resource is made again and the game goes on from the same state; false with the
    // reason when that fails, and the game stays stopped. (gl_context_loss.cpp)
    void glContextLost();
    bool glContextRestored(std::string& error);

private:
    static constexpr long kMouseId = -1;

    // Enables what the renderer needs of the new context and watches for its loss.
    void prepareGlContext();
    void fitCanvas();
    Vec2 toScreen(double clientX, double clientY) const;
    void draw();

    WebConfig config_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<BrowserStorage> storage_;
    std::unique_ptr<GlRenderer> renderer_;
    OpenAlAudioDevice* audio_ = nullptr;  // owned by the engine
    int width_ = 0;
    int height_ = 0;
    double lastFrame_ = 0.0;
    bool hidden_ = false;
    bool glLost_ = false;
    bool drewFirstFrame_ = false;
    // Browser touch ids (and the mouse) to the game's finger indices, lowest free first.
    std::map<long, int> fingers_;
};

}  // namespace tz::quarn::platform
