#include "platform/app/web/web_host.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/app/web/browser_storage.hpp"
#include "platform/app/web/page_notice.hpp"
#include "platform/app/web/safe_area.hpp"
#include "platform/app/web/vibration_haptics.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/audio/web/web_audio_device.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/net/asset_pack.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/store/local_storage_pref_store.hpp"

// clang-format off
// The canvas's place on the page in CSS pixels: left, top, width, height.
EM_JS(void, ms_canvas_rect, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

// Keeps the screen on while the game asks for it, where the browser has a wake lock. The
// browser lets go of it whenever the page is hidden; the next frame asks again.
EM_JS(void, ms_keep_awake, (int on), {
    if (!("wakeLock" in navigator)) return;
    var s = Module.msWakeLock || (Module.msWakeLock = { lock: null, asking: false, refused: false });
    if (on && !s.lock && !s.asking && !s.refused && document.visibilityState === "visible") {
        s.asking = true;
        navigator.wakeLock.request("screen").then(function (lock) {
            s.asking = false;
            s.lock = lock;
            lock.addEventListener("release", function () { if (s.lock === lock) s.lock = null; });
        }, function () { s.asking = false; s.refused = true; });
    } else if (!on && s.lock) {
        s.lock.release();
        s.lock = null;
    }
    if (document.visibilityState !== "visible") s.refused = false;
});
// The packed assets, which the page has fetched and hands over once
// (Module.getPreloadedPackage): their size (-1 when there are none), then their bytes.
EM_JS(double, ms_packed_assets_size, (), {
    var take = Module["getPreloadedPackage"];
    Module.msPackedAssets = Module.msPackedAssets || (take && take()) || null;
    return Module.msPackedAssets ? Module.msPackedAssets.byteLength : -1;
});
EM_JS(void, ms_packed_assets_copy, (char* out), {
    HEAPU8.set(new Uint8Array(Module.msPackedAssets), out);
    Module.msPackedAssets = null;
});
// clang-format on

namespace tz::quarn::platform {

namespace {

// The mouse among the browser's touch ids.
constexpr long kMouseId = -1;
// A browser whose event times are not on the page's clock (far from now) is timed by now.
constexpr double kLargestEventAge = 1.0;

WebHost* host(void* user) { return static_cast<WebHost*>(user); }

void onAnimationFrame(void* user) { host(user)->animationFrame(); }

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    host(user)->visibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

// Touches are consumed so that the browser neither scrolls, zooms nor sends the mouse
// events it would make up from them (which would press a second time).
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                host(user)->touchDown(t.identifier, t.clientX, t.clientY, e->timestamp);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                host(user)->touchMove(t.identifier, t.clientX, t.clientY, e->timestamp);
                break;
            default:
                host(user)->touchUp(t.identifier, e->timestamp);
                break;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) host(user)->gesture();
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            host(user)->touchDown(kMouseId, e->clientX, e->clientY, e->timestamp);
            host(user)->gesture();
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!host(user)->fingerDown()) return EM_FALSE;
            host(user)->touchMove(kMouseId, e->clientX, e->clientY, e->timestamp);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!host(user)->fingerDown()) return EM_FALSE;
            host(user)->touchUp(kMouseId, e->timestamp);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

AppDescription withAssetFolder(AppDescription app) {
    // The asset folder is packed into the page's data file and mounted here, once for the
    // page's whole life; the scenes' registration may read it already.
    if (assetPackMounted()) return app;
    const double size = ms_packed_assets_size();
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) ms_packed_assets_copy(bytes.data());
    std::string error = size < 0 ? "the page handed over no assets" : std::string();
    std::optional<AssetPack> pack = error.empty() ? AssetPack::parse(bytes, error) : std::nullopt;
    // Without it every asset reads as missing, which the game reports as it goes.
    if (!pack) std::fprintf(stderr, "merge-squad: the packed assets cannot be used: %s\n", error.c_str());
    mountAssetPack("/assets", pack ? std::move(*pack) : AssetPack{});
    return app;
}

HostConfig pageConfig(std::uint64_t seed) {
    HostConfig config;
    config.seed = seed;
    config.echoLog = true;  // the browser's console
    return config;
}

}  // namespace

WebHost::WebHost(AppDescription app, std::uint64_t seed, std::string canvas)
    : AppRunner(withAssetFolder(std::move(app)), pageConfig(seed), installMemoryServices), canvas_(std::move(canvas)) {}

WebHost::~WebHost() {
    emscripten_cancel_main_loop();
    // The renderer's GL objects go while the context is still there.
    renderer_.reset();
}

WebHost::PartDone WebHost::startPart(int part, std::string& error) {
    auto done = [](bool ok) { return ok ? PartDone::Next : PartDone::Failed; };
    switch (part) {
        case 0:
            startBackends();
            return PartDone::Next;
        case 1:
            return done(startGlContext(error));
        case 2:
            // The drawing buffer at its full size: an allocation the browser waits on.
            fitCanvas();
            return PartDone::Next;
        case 3:
            renderer_ = std::make_unique<GlRenderer>();
            renderer_->beginInit(engine().log());
            return PartDone::Next;
        case 4:
            renderer_->drawAtlasShapes();
            return PartDone::Next;
        case 5:
            renderer_->bakeAtlasFont(loadUiFont(engine().log()), engine().log());
            return PartDone::Next;
        case 6:
            if (renderer_->finishInit(error)) {
                // Within the frame's own work, long before the browser takes the canvas.
                keeping_ = HeldPicture::of(engine()).attach(
                    [this](Scene& leaving) { return renderer_ && renderer_->holdPicture(leaving); });
                return PartDone::Next;
            }
            showStartFailure("The game cannot be shown here: " + error);
            return PartDone::Failed;
        case 7:
            // The content files parsed apart from the scene's creation, which then finds them so.
            return prepareContent() ? PartDone::Again : PartDone::Next;
        case 8:
            if (startCreating()) return PartDone::Next;
            error = "the scene '" + app().scenePath + "' could not be loaded";
            showStartFailure("The game could not start: " + error + ".");
            return PartDone::Failed;
        default:
            return done(startScene(error));
    }
}

void WebHost::startBackends() {
    Engine& engine = this->engine();
    // The browser's own backends in place of the headless ones.
    storage_ = std::make_unique<BrowserStorage>();
    auto prefs = std::make_unique<LocalStoragePrefStore>(*storage_, engine.log());
    const bool progressLost = prefs->unavailable();
    prefs->setSaveFailureNotice(showPageNotice);
    engine.install<PrefStore>(std::move(prefs));
    // A silent sound device plays until the player's first gesture (gesture()), which
    // carries its loops over to the real one.
    auto silent = std::make_unique<RecordingAudioDevice>();
    silent_ = silent.get();
    engine.install<AudioDevice>(std::move(silent));
    engine.install<Haptics>(std::make_unique<VibrationHaptics>());
    if (progressLost) {
        showPageNotice(
            "Your progress cannot be saved: this browser does not let the game use its storage "
            "(a private window, or site data switched off). You can play, but the progress is "
            "lost when the page closes.");
    }
}

bool WebHost::startGlContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // an opaque canvas: the page never shows through blending
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Smooth edges: the browser multisamples the canvas where the device can (four samples
    // as a rule). Above the render scale's two pixels per point the scene is drawn into a
    // target of its own, which WebGL 1 cannot multisample, and stretched over the canvas:
    // samples of the canvas would then smooth nothing but cost the whole screen's pixels.
    attributes.antialias =
        emscripten_get_device_pixel_ratio() <= GlRenderer::kMostScenePixelsPerPoint ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The context is made on a canvas of one pixel and its drawing buffer grown to the
    // screen's size in the next part: the browser waits on its GPU for each, and apart
    // the two are shorter tasks.
    emscripten_set_canvas_element_size(canvas_.c_str(), 1, 1);
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (gl <= 0) {
        error = "this browser has no WebGL";
        showStartFailure("The game cannot be shown here: this browser has no WebGL.");
        return false;
    }
    emscripten_webgl_make_context_current(gl);
    prepareGlContext();
    return true;
}

bool WebHost::startScene(std::string&) {
    finishStart();

    const char* canvas = canvas_.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    // A drag that leaves the canvas still moves and lets go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    return true;
}

void WebHost::run() {
    // The clock starts now; draw the opening frame at once, so that the page shows the game
    // before the first tick.
    frame(emscripten_get_now() / 1000.0);
    draw();
    emscripten_set_main_loop_arg(onAnimationFrame, this, 0, EM_FALSE);
}

void WebHost::show(ShownSession* session) {
    if (session == shown_) return;
    const double now = emscripten_get_now() / 1000.0;
    shown_ = session;
    shownAt_ = now;
    resized_ = true;  // the canvas takes the other screen's size at the next frame
    if (shown_) {
        // A finger on the glass now is lifted here: its own lift will reach no game.
        cancelFinger(now);
        if (audio_) audio_->pause();
        return;
    }
    if (audio_) audio_->resume();
    // The time the game stood still is not game time.
    resume(now);
}

void WebHost::animationFrame() {
    if (hidden_ || glLost_) return;
    // The sound's clips, one a frame after the gesture that opened it, until all are made.
    if (audio_) audio_->prepareNext();
    const double now = emscripten_get_now() / 1000.0;
    if (shown_) {
        fitCanvas();
        shown_->advance(now - shownAt_);
        shownAt_ = now;
        ms_keep_awake(1);
        draw();
        return;
    }
    // Calm: this animation frame is skipped whole; its steps run with the next picture's.
    if (drewFirstFrame_ && !resized_ && !pictureDue(now)) return;
    fitCanvas();
    const int steps = frame(now);
    ms_keep_awake(engine().screen().neverSleep ? 1 : 0);
    // With a target frame rate a frame without a new step would show the same picture.
    const bool paced = engine().time().targetFrameRate > 0;
    if (steps > 0 || !paced || resized_) draw();
}

// The end of a touch is the gesture Chrome and Safari accept for starting sound (the start
// of one is not).
void WebHost::gesture() {
    if (!audioOpened_) {
        audioOpened_ = true;
        // Without a sound device the silent one stays.
        if (auto audio = WebAudioDevice::open(engine().log())) {
            if (silent_ && engine().find<AudioDevice>() == silent_) audio->takeOver(silent_->loops());
            silent_ = nullptr;
            audio_ = audio.get();
            engine().install<AudioDevice>(std::move(audio));
            if (shown_ || hidden_) audio_->pause();
        }
    }
    if (audio_) audio_->wake();
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        if (audio_) audio_->pause();
        // A hidden page may be closed without another frame.
        if (PrefStore* store = engine().find<PrefStore>()) store->flush();
        return;
    }
    if (audio_ && !shown_) audio_->resume();
    // The time away is not game time, for the shown session either.
    shownAt_ = emscripten_get_now() / 1000.0;
    resume(shownAt_);
    emscripten_resume_main_loop();
}

void WebHost::fitCanvas() {
    double rect[4] = {0, 0, 0, 0};
    ms_canvas_rect(canvas_.c_str(), rect);
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0)) ratio = 1.0;
    int width = std::max(1, static_cast<int>(std::lround(rect[2] * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(rect[3] * ratio)));
    if (shown_) {
        // The shown game draws at its own screen's pixels, which the page stretches into a
        // canvas of that shape; the host's game keeps its screen for when it is back.
        const Screen& screen = shown_->engine().screen();
        width = std::max(1, screen.width);
        height = std::max(1, screen.height);
    }
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
        width_ = width;
        height_ = height;
        resized_ = true;
    }
    if (shown_) return;
    setScreen(width_, height_, static_cast<float>(ratio));
    handSafeAreaToScreen(*this, readCanvasSafeArea(canvas_));
}

Vec2 WebHost::toScreen(double clientX, double clientY) const {
    double rect[4] = {0, 0, 0, 0};
    ms_canvas_rect(canvas_.c_str(), rect);
    double sx = rect[2] > 0 ? width_ / rect[2] : 1.0;
    double sy = rect[3] > 0 ? height_ / rect[3] : 1.0;
    return {static_cast<float>((clientX - rect[0]) * sx), static_cast<float>(height_ - (clientY - rect[1]) * sy)};
}

double WebHost::eventTime(double timestampMs) const {
    const double now = emscripten_get_now() / 1000.0;
    const double time = timestampMs / 1000.0;
    return std::abs(now - time) <= kLargestEventAge ? time : now;
}

// While a session is shown the player's touches reach no game (the showing lifted a finger
// that was down).
void WebHost::touchDown(long id, double clientX, double clientY, double timestampMs) {
    if (!shown_) press(id, toScreen(clientX, clientY), eventTime(timestampMs));
}

void WebHost::touchMove(long id, double clientX, double clientY, double timestampMs) {
    if (!shown_) move(id, toScreen(clientX, clientY), eventTime(timestampMs));
}

void WebHost::touchUp(long id, double timestampMs) {
    if (!shown_) release(id, eventTime(timestampMs));
}

void WebHost::draw() {
    Scene* scene = shown_ ? shown_->engine().scene() : engine().scene();
    if (!scene || !renderer_) return;
    // The same picture as the one shown is not drawn again: the canvas keeps showing it.
    renderer_->drawIfChanged(*scene, width_, height_);
    resized_ = false;
    if (!drewFirstFrame_) {
        drewFirstFrame_ = true;
        notifyFirstFrame();
    }
}

}  // namespace tz::quarn::platform
