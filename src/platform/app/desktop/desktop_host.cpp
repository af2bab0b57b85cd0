#include "platform/app/desktop/desktop_host.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "platform/app/desktop/screen_awake.hpp"
#include "platform/app/frame_loop.hpp"
#include "platform/app/stop_signal.hpp"
#include "platform/audio/openal/openal_audio_device.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/held_picture.hpp"
#include "platform/ui/notice_panel.hpp"

namespace tz::quarn::platform {

namespace {

// The mouse is the window's one finger.
constexpr StepInput::HostFinger kMouse = 0;

// GLFW reports errors through a callback, so the last text is kept here until a failed call needs
// a reason to show.
std::string gGlfwError;

void* glfwEntryPoint(const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); }

void rememberGlfwError(int code, const char* description) {
    (void)code;
    gGlfwError = description ? description : "unknown GLFW error";
}

// Glfw's own set-up and tear-down, so that every way out of runDesktop ends it.
struct GlfwSession {
    bool ok = glfwInit() == GLFW_TRUE;
    // Terminates only what was started. Declared first in runDesktop, it is destroyed after
    // everything that uses GLFW there.
    ~GlfwSession() {
        if (ok) glfwTerminate();
    }
};

// Cursor position as a finger on the framebuffer: GLFW counts from the top left in window
// units, the game from the lower left in pixels.
Vec2 fingerPoint(GLFWwindow* window, double x, double y) {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    // The two sizes differ on scaled displays, and a zero window size falls back to a factor of 1.
    // With a 360x640 window on a 720x1280 framebuffer, the cursor at (90, 160) becomes (180, 1280
    // - 320) = (180, 960).
    double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(fh - y * sy)};
}

// Pixels per point of the monitor the window is on, as the desktop's scaling setting says.
float contentScale(GLFWwindow* window) {
    float sx = 1.0f, sy = 1.0f;
    glfwGetWindowContentScale(window, &sx, &sy);
    return sx > 0.0f ? sx : 1.0f;
}

// At every load the window's renderer keeps the leaving scene's last picture, for the
// scene after it to fade from; for as long as the returned handle lives.
std::shared_ptr<HeldPicture::Keeper> keepPictures(Engine& engine, GLFWwindow* window, GlRenderer& renderer) {
    return HeldPicture::of(engine).attach([window, &renderer](Scene& leaving) {
        glfwMakeContextCurrent(window);  // a screenshot may have made its own current
        return renderer.holdPicture(leaving);
    });
}

class WindowDisplay : public LoopDisplay {
public:
    // An empty notice counts as seen from the start, so no panel is shown. noticeSeen_ is declared
    // before notice_ and so is initialised first: swapping the two members would test the string
    // after it was moved from.
    WindowDisplay(GLFWwindow* window, GlRenderer& renderer, AppRunner& app, std::string notice)
        : window_(window), renderer_(renderer), awake_(app.app().title),
          noticeSeen_(std::make_shared<bool>(notice.empty())), notice_(std::move(notice)) {
        glfwSetWindowUserPointer(window_, &app);
        glfwSetMouseButtonCallback(window_, onMouseButton);
        glfwSetCursorPosCallback(window_, onCursorMove);
    }
    // Clearing the pointer makes both callbacks return early once the display is gone, while the
    // window lives on.
    ~WindowDisplay() override { glfwSetWindowUserPointer(window_, nullptr); }
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    double now() override { return glfwGetTime(); }
    bool closed() override { return glfwWindowShouldClose(window_) != 0; }
    void pollEvents(AppRunner& app) override {
        glfwPollEvents();
        glfwGetFramebufferSize(window_, &width_, &height_);
        if (width_ > 0 && height_ > 0) app.setScreen(width_, height_, contentScale(window_));
    }
    void draw(AppRunner& app) override {
        showNotice(app.engine());
        Engine& engine = app.engine();
        if (width_ <= 0 || height_ <= 0 || !engine.scene()) {
            glfwWaitEventsTimeout(0.1);  // minimised: nothing to show
            return;
        }
        // A screenshot may have made its own context current in between.
        glfwMakeContextCurrent(window_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The same picture as the one shown is not drawn again.
        if (renderer_.drawIfChanged(*engine.scene(), width_, height_)) glfwSwapBuffers(window_);
    }
    void waitEvents(double until) override {
        const double wait = until - glfwGetTime();
        if (wait > 0) glfwWaitEventsTimeout(wait);
    }
    void keepAwake(bool awake) override { awake_.set(awake); }

private:
    static AppRunner* runner(GLFWwindow* window) { return static_cast<AppRunner*>(glfwGetWindowUserPointer(window)); }

    static void onMouseButton(GLFWwindow* window, int button, int action, int mods) {
        (void)mods;
        AppRunner* app = runner(window);
        if (!app || button != GLFW_MOUSE_BUTTON_LEFT) return;
        double x = 0, y = 0;
        // The button callback carries no position, so the cursor is asked for it.
        glfwGetCursorPos(window, &x, &y);
        if (action == GLFW_PRESS) app->press(kMouse, fingerPoint(window, x, y), glfwGetTime());
        else if (action == GLFW_RELEASE) app->release(kMouse, glfwGetTime());
    }

    static void onCursorMove(GLFWwindow* window, double x, double y) {
        // Cursor moves count only while the finger is down; hovering never reaches the game.
        if (AppRunner* app = runner(window); app && app->fingerDown()) app->move(kMouse, fingerPoint(window, x, y), glfwGetTime());
    }

    // A session whose progress will not be kept says so in the game until the player has
    // seen it: the panel comes back with each scene until it is tapped away.
    void showNotice(Engine& engine) {
        // The scene load count tells a new scene from the one that already has the panel, so it is
        // added once per load. The tap handler holds its own share of the flag, which keeps the
        // flag alive even if the panel outlasts this display.
        if (*noticeSeen_ || !engine.scene() || noticeScene_ == engine.sceneLoads()) return;
        noticeScene_ = engine.sceneLoads();
        showNoticePanel(*engine.scene(), notice_ + " This window plays without saving.",
                        [seen = noticeSeen_] { *seen = true; });
    }

    GLFWwindow* window_;
    GlRenderer& renderer_;
    ScreenAwake awake_;
    std::shared_ptr<bool> noticeSeen_;
    std::string notice_;
    int noticeScene_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// A window with a GL ES 2.0 context, four samples a pixel where the display offers them and
// `smooth` asks for them; nullptr (and the reason on `err`) when none can be opened.
GLFWwindow* openWindow(int width, int height, const std::string& title, std::ostream& err, bool smooth = true) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Smooth edges: four samples a pixel where the display offers them, none where not.
    glfwWindowHint(GLFW_SAMPLES, smooth ? 4 : 0);
    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window) {
        glfwWindowHint(GLFW_SAMPLES, 0);
        window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    }
    if (!window) {
        err << noDisplayMessage("no window with a GL ES 2.0 context: " + gGlfwError);
        return nullptr;
    }
    return window;
}

// The keys of a shown session: Space, Right, + or ], - or [, Home.
void onShownKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    (void)scancode;
    (void)mods;
    auto* session = static_cast<ShownSession*>(glfwGetWindowUserPointer(window));
    if (!session || (action != GLFW_PRESS && action != GLFW_REPEAT)) return;
    switch (key) {
        case GLFW_KEY_SPACE: session->key(ShownSession::Key::Pause); break;
        case GLFW_KEY_RIGHT: session->key(ShownSession::Key::Step); break;
        case GLFW_KEY_EQUAL:
        case GLFW_KEY_KP_ADD:
        case GLFW_KEY_RIGHT_BRACKET: session->key(ShownSession::Key::Faster); break;
        case GLFW_KEY_MINUS:
        case GLFW_KEY_KP_SUBTRACT:
        case GLFW_KEY_LEFT_BRACKET: session->key(ShownSession::Key::Slower); break;
        case GLFW_KEY_HOME: session->key(ShownSession::Key::Restart); break;
        default: break;
    }
}

}  // namespace

std::string noDisplayMessage(const std::string& reason) {
    return "merge-squad: no window can be opened here (" + reason +
           ").\n"
           "Ways to play without a display:\n"
           "  merge-squad headless   play by text commands on standard input (see the driver's protocol)\n"
           "  make web               build the browser version and open it in a browser\n";
}

int runDesktop(const AppDescription& app, const HostConfig& host, std::ostream& err, const DesktopOptions& options) {
    glfwSetErrorCallback(rememberGlfwError);
    GlfwSession glfw;
    if (!glfw.ok) {
        err << noDisplayMessage(gGlfwError.empty() ? "no display" : gGlfwError);
        return 1;
    }
    GLFWwindow* window = openWindow(app.windowWidth, app.windowHeight, app.title, err);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    int exitCode = 0;
    {
        HostConfig config = host;
        config.echoLog = true;
        glfwGetFramebufferSize(window, &config.screenWidth, &config.screenHeight);
        config.screenPixelRatio = contentScale(window);
        AppRunner runner(app, config);
        // Real sound when the machine has an output; otherwise the recording device stays.
        if (auto audio = OpenAlAudioDevice::open(runner.engine().log())) runner.engine().install<AudioDevice>(std::move(audio));

        GlRenderer renderer;
        std::string error;
        if (!renderer.init(loadUiFont(runner.engine().log()), runner.engine().log(), error, glfwEntryPoint)) {
            err << "merge-squad: the renderer could not start: " << error << "\n";
            exitCode = 1;
        } else {
            const auto keeping = keepPictures(runner.engine(), window, renderer);
            if (options.beforeStart) options.beforeStart(runner);
            if (!runner.start()) {
                err << "merge-squad: the scene '" << app.scenePath << "' could not be loaded\n";
                exitCode = 1;
            } else {
                WindowDisplay display(window, renderer, runner, runner.dataFolder().sentence);
                runFrameLoop(runner, display);
            }
            if (options.afterEnd) options.afterEnd(runner);
        }
        // The renderer's GL objects go before the window's context does.
    }
    glfwDestroyWindow(window);
    return exitCode;
}

int runDesktopShowing(ShownSession& session, const std::string& title, std::ostream& err) {
    glfwSetErrorCallback(rememberGlfwError);
    GlfwSession glfw;
    if (!glfw.ok) {
        err << noDisplayMessage(gGlfwError.empty() ? "no display" : gGlfwError);
        return 1;
    }
    // The session's screen, shrunk to at most 960 pixels tall, keeping its shape.
    const Screen& screen = session.engine().screen();
    const int shownWidth = std::max(screen.width, 1), shownHeight = std::max(screen.height, 1);
    const double fit = std::min(1.0, 960.0 / shownHeight);
    // A watched session runs up to eight times as fast: it keeps the display's frame rate on
    // software GL (where every sample is shaded) by drawing without multisampling.
    GLFWwindow* window = openWindow(std::max(1, static_cast<int>(shownWidth * fit)), std::max(1, static_cast<int>(shownHeight * fit)),
                                    title, err, false);
    if (!window) return 1;
    glfwSetWindowAspectRatio(window, shownWidth, shownHeight);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    int exitCode = 0;
    {
        GlRenderer renderer;
        std::string error;
        if (!renderer.init(loadUiFont(session.engine().log()), session.engine().log(), error, glfwEntryPoint)) {
            err << "merge-squad: the renderer could not start: " << error << "\n";
            exitCode = 1;
        } else {
            const auto keeping = keepPictures(session.engine(), window, renderer);
            glfwSetWindowUserPointer(window, &session);
            glfwSetKeyCallback(window, onShownKey);
            double last = glfwGetTime();
            while (!glfwWindowShouldClose(window) && !stopRequested()) {
                glfwPollEvents();
                const double now = glfwGetTime();
                session.advance(now - last);
                last = now;
                int width = 0, height = 0;
                glfwGetFramebufferSize(window, &width, &height);
                Scene* scene = session.engine().scene();
                if (width <= 0 || height <= 0 || !scene) {
                    glfwWaitEventsTimeout(0.1);
                    continue;
                }
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                if (renderer.drawIfChanged(*scene, width, height)) glfwSwapBuffers(window);
                else glfwWaitEventsTimeout(1.0 / 120.0);
            }
            glfwSetWindowUserPointer(window, nullptr);
        }
    }
    glfwDestroyWindow(window);
    return exitCode;
}

}  // namespace tz::quarn::platform
