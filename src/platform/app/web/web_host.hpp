#pragma once
// The browser host: the application runner driven by the browser's animation frames, drawn
// into a WebGL 1 canvas that fills the page at the screen's own pixel density. Touches and
// the mouse act as the finger (origin at the lower left, in canvas pixels, timed by the
// browser's own event times), the preference store lives in localStorage, sound goes
// through Web Audio and haptics through the vibration call; the screen stays awake while the
// game asks for it. While the page is hidden the loop and the sound stop; when it returns
// the game goes on from where it was, without making up for the time away. It may show
// another session in place of its own game (a replay watched): its own game then stands
// still, untouched by the player's touches, until the showing ends.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/app_runner.hpp"
#include "platform/app/shown_session.hpp"
#include "platform/core/math.hpp"
#include "platform/render/held_picture.hpp"

namespace tz::quarn::platform {

class BrowserStorage;
class GlRenderer;
class RecordingAudioDevice;
class WebAudioDevice;

class WebHost : public AppRunner {
public:
    WebHost(AppDescription app, std::uint64_t seed, std::string canvas = "#canvas");
    ~WebHost() override;

    // Start-up in parts, each a task of its own on the browser's main thread, so that the
    // page paints and answers between them and no task of the start is long: the browser's
    // backends; the GL context; its drawing buffer at the screen's size; the renderer's
    // shaders (which the driver compiles meanwhile); the atlas's shapes; the atlas's font;
    // the renderer's GPU resources; the content read ahead, a piece a task; the first
    // scene's creation; its first-frame hooks and the player's input. Run in order: a part
    // that says Again runs once more (in a task of its own) before the next; Failed, with
    // the reason (also shown on the page), when the game cannot run here.
    static constexpr int kStartParts = 10;
    enum class PartDone { Next, Again, Failed };
    PartDone startPart(int part, std::string& error);
    // Hands the frame loop to the browser's animation frames and returns; the host must
    // outlive the page.
    void run();

    // Shows `session` in the canvas, at its own screen's size in pixels, in place of the
    // host's game, which stands still meanwhile; nullptr goes back to that game, which goes
    // on from where it stood. The session must outlive its showing.
    void show(ShownSession* session);
    ShownSession* shown() const { return shown_; }

    // Called by the browser; public for the C callbacks only.
    void animationFrame();
    void visibilityChanged(bool hidden);
    void touchDown(long id, double clientX, double clientY, double timestampMs);
    void touchMove(long id, double clientX, double clientY, double timestampMs);
    void touchUp(long id, double timestampMs);
    // A gesture of the player (the end of a touch, a press of the mouse): the first one
    // opens the sound device, since a browser lets a page start its audio only then (one
    // made earlier starts muted, with a warning in the console); the loops that played
    // silently until then go on in it.
    void gesture();

    // The canvas's GL context went away (a phone drops it in the background or when memory
    // is short): the game stops where it is. When the browser gives it back every GPU
    // resource is made again and the game goes on from the same state; false with the
    // reason when that fails, and the game stays stopped. (gl_context_loss.cpp)
    void glContextLost();
    bool glContextRestored(std::string& error);

private:
    void startBackends();
    bool startGlContext(std::string& error);
    bool startScene(std::string& error);
    // Enables what the renderer needs of the new context and watches for its loss.
    void prepareGlContext();
    void fitCanvas();
    Vec2 toScreen(double clientX, double clientY) const;
    double eventTime(double timestampMs) const;
    void draw();

    std::string canvas_;
    std::unique_ptr<BrowserStorage> storage_;
    std::unique_ptr<GlRenderer> renderer_;
    std::shared_ptr<HeldPicture::Keeper> keeping_;  // the leaving scene's picture at every load
    RecordingAudioDevice* silent_ = nullptr;  // until the gesture, owned by the engine
    WebAudioDevice* audio_ = nullptr;         // after it, owned by the engine
    ShownSession* shown_ = nullptr;
    double shownAt_ = 0.0;  // the page's clock when the shown session last moved
    bool audioOpened_ = false;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = true;
    bool hidden_ = false;
    bool glLost_ = false;
    bool drewFirstFrame_ = false;
};

}  // namespace tz::quarn::platform
