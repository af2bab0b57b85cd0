#include "platform/app/web/web_host.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/app/headless/headless_host.hpp"
#include "platform/audio/openal/openal_audio_device.hpp"
#include "platform/app/web/browser_storage.hpp"
#include "platform/app/web/page_notice.hpp"
#include "platform/app/web/safe_area.hpp"
#include "platform/app/web/vibration_haptics.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/net/asset_folder.hpp"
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

// Browsers start Web Audio muted until a gesture; the end of a touch is the gesture Chrome
// and Safari accept (em++'s own unlock listens to the start of one only).
EM_JS(void, ms_unlock_audio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (ctx && ctx.state === "suspended") ctx.resume();
    }
});
// clang-format on

namespace tz::quarn::platform {

namespace {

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
                host(user)->fingerDown(t.identifier, t.clientX, t.clientY);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                host(user)->fingerMove(t.identifier, t.clientX, t.clientY);
                break;
            default:
                host(user)->fingerUp(t.identifier, t.clientX, t.clientY);
                break;
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) ms_unlock_audio();
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            host(user)->fingerDown(-1, e->clientX, e->clientY);
            ms_unlock_audio();
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!host(user)->mousePressed()) return EM_FALSE;
            host(user)->fingerMove(-1, e->clientX, e->clientY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!host(user)->mousePressed()) return EM_FALSE;
            host(user)->fingerUp(-1, e->clientX, e->clientY);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

}  // namespace

WebHost::WebHost(WebConfig config) : config_(std::move(config)) {}

WebHost::~WebHost() {
    emscripten_cancel_main_loop();
    // The renderer's GL objects go while the context is still there.
    renderer_.reset();
}

bool WebHost::start(std::string& error) {
    // The asset folder is packed into the page's data file and mounted here.
    setAssetFolder("/assets");

    EngineConfig ec;
    ec.seed = config_.seed;
    engine_ = std::make_unique<Engine>(ec);
    engine_->log().setEcho(true);  // the browser's console
    HostConfig shared;
    shared.seed = config_.seed;
    installHeadlessServices(*engine_, shared);
    // The browser's own backends in place of the headless ones.
    storage_ = std::make_unique<BrowserStorage>();
    auto prefs = std::make_unique<LocalStoragePrefStore>(*storage_, engine_->log());
    const bool progressLost = prefs->unavailable();
    prefs->setSaveFailureNotice(showPageNotice);
    engine_->install<PrefStore>(std::move(prefs));
    // Scenes first: what they register (their sounds) is ready when the device opens.
    if (config_.registerScenes) config_.registerScenes(*engine_);
    // Without a sound device the headless host's silent one stays.
    if (auto audio = OpenAlAudioDevice::open(engine_->log())) {
        audio_ = audio.get();
        engine_->install<AudioDevice>(std::move(audio));
    }
    engine_->install<Haptics>(std::make_unique<VibrationHaptics>());
    if (progressLost) {
        showPageNotice(
            "Your progress cannot be saved: this browser does not let the game use its storage "
            "(a private window, or site data switched off). You can play, but the progress is "
            "lost when the page closes.");
    }

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // an opaque canvas: the page never shows through blending
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // At two and more device pixels per CSS pixel edges are fine without multisampling,
    // which would cost a phone (and software GL) a lot at that resolution.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    fitCanvas();  // the drawing buffer is made at its final size, not resized at once
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(config_.canvas.c_str(), &attributes);
    if (gl <= 0) {
        error = "this browser has no WebGL";
        showStartFailure("The game cannot be shown here: this browser has no WebGL.");
        return false;
    }
    emscripten_webgl_make_context_current(gl);
    prepareGlContext();

    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->init(loadUiFont(engine_->log()), engine_->log(), error)) {
        showStartFailure("The game cannot be shown here: " + error);
        return false;
    }
    if (!launch(config_.scenePath)) {
        error = "the scene '" + config_.scenePath + "' could not be loaded";
        showStartFailure("The game could not start: " + error + ".");
        return false;
    }

    const char* canvas = config_.canvas.c_str();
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
    lastFrame_ = emscripten_get_now() / 1000.0;
    // Draw the opening frame at once, so that the page shows the game before the first tick.
    draw();
    emscripten_set_main_loop_arg(onAnimationFrame, this, 0, EM_FALSE);
}

void WebHost::animationFrame() {
    double now = emscripten_get_now() / 1000.0;
    double elapsed = std::clamp(now - lastFrame_, 0.0, kLongestFrame);
    lastFrame_ = now;
    if (hidden_ || glLost_) return;
    fitCanvas();
    engine_->frame(elapsed);
    draw();
}

void WebHost::stepFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) engine_->frame(kFrameSeconds);
}

bool WebHost::launch(const std::string& scenePath) {
    // Fingers on the glass belong to the old scene; their lifts must not reach the new one
    // as lifts without a press.
    fingers_.clear();
    if (!engine_->loadNow(scenePath)) return false;
    engine_->runFirstFrameHooks();
    return true;
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        if (audio_) audio_->pause();
        // A hidden page may be closed without another frame.
        if (PrefStore* store = engine_->find<PrefStore>()) store->flush();
        return;
    }
    if (audio_) audio_->resume();
    // The time away is not game time: the next frame measures from now.
    lastFrame_ = emscripten_get_now() / 1000.0;
    emscripten_resume_main_loop();
}

void WebHost::fitCanvas() {
    double rect[4] = {0, 0, 0, 0};
    ms_canvas_rect(config_.canvas.c_str(), rect);
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0)) ratio = 1.0;
    int width = std::max(1, static_cast<int>(std::lround(rect[2] * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(rect[3] * ratio)));
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(config_.canvas.c_str(), width, height);
        width_ = width;
        height_ = height;
    }
    engine_->screen().width = width_;
    engine_->screen().height = height_;
    handSafeAreaToScreen(*engine_, readCanvasSafeArea(config_.canvas));
}

Vec2 WebHost::toScreen(double clientX, double clientY) const {
    double rect[4] = {0, 0, 0, 0};
    ms_canvas_rect(config_.canvas.c_str(), rect);
    double sx = rect[2] > 0 ? width_ / rect[2] : 1.0;
    double sy = rect[3] > 0 ? height_ / rect[3] : 1.0;
    return {static_cast<float>((clientX - rect[0]) * sx), static_cast<float>(height_ - (clientY - rect[1]) * sy)};
}

void WebHost::fingerDown(long id, double clientX, double clientY) {
    if (fingers_.count(id)) return;  // a second down without an up: keep the first
    int index = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == index; })) ++index;
    fingers_[id] = index;
    engine_->get<FingerInput>().press(index, toScreen(clientX, clientY));
}

void WebHost::fingerMove(long id, double clientX, double clientY) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) engine_->get<FingerInput>().move(it->second, toScreen(clientX, clientY));
}

void WebHost::fingerUp(long id, double clientX, double clientY) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    engine_->get<FingerInput>().release(it->second, toScreen(clientX, clientY));
    fingers_.erase(it);
}

bool WebHost::mousePressed() const { return fingers_.count(kMouseId) != 0; }

void WebHost::draw() {
    if (!engine_->scene() || !renderer_) return;
    renderer_->draw(*engine_->scene(), width_, height_);
    if (!drewFirstFrame_) {
        drewFirstFrame_ = true;
        notifyFirstFrame();
    }
}

}  // namespace tz::quarn::platform
