#include "platform/app/desktop/desktop_host.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "platform/audio/openal/openal_audio_device.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/ui/notice_panel.hpp"

namespace tz::quarn::platform {

namespace {

// A stall (a dragged window, a debugger) must not become one giant step of the game.
constexpr double kLongestFrame = 0.1;

std::string gGlfwError;

void* glfwEntryPoint(const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); }

void rememberGlfwError(int code, const char* description) {
    (void)code;
    gGlfwError = description ? description : "unknown GLFW error";
}

// Glfw's own set-up and tear-down, so that every way out of runDesktop ends it.
struct GlfwSession {
    bool ok = glfwInit() == GLFW_TRUE;
    ~GlfwSession() {
        if (ok) glfwTerminate();
    }
};

struct WindowState {
    Engine* engine = nullptr;
    bool pressed = false;
};

// Cursor position as a finger on the framebuffer: GLFW counts from the top left in window
// units, the game from the lower left in pixels.
Vec2 fingerPoint(GLFWwindow* window, double x, double y) {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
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

FingerInput& fingers(Engine& engine) {
    if (FingerInput* f = engine.find<FingerInput>()) return *f;
    return engine.install(std::make_unique<FingerInput>());
}

void onMouseButton(GLFWwindow* window, int button, int action, int mods) {
    (void)mods;
    auto* state = static_cast<WindowState*>(glfwGetWindowUserPointer(window));
    if (!state || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    Vec2 p = fingerPoint(window, x, y);
    if (action == GLFW_PRESS && !state->pressed) {
        state->pressed = true;
        fingers(*state->engine).press(0, p);
    } else if (action == GLFW_RELEASE && state->pressed) {
        state->pressed = false;
        fingers(*state->engine).release(0, p);
    }
}

void onCursorMove(GLFWwindow* window, double x, double y) {
    auto* state = static_cast<WindowState*>(glfwGetWindowUserPointer(window));
    if (state && state->pressed) fingers(*state->engine).move(0, fingerPoint(window, x, y));
}

}  // namespace

std::string noDisplayMessage(const std::string& reason) {
    return "merge-squad: no window can be opened here (" + reason +
           ").\n"
           "Ways to play without a display:\n"
           "  merge-squad headless   play by text commands on standard input (see the driver's protocol)\n"
           "  make web               build the browser version and open it in a browser\n";
}

int runDesktop(const DesktopConfig& config, std::ostream& err) {
    glfwSetErrorCallback(rememberGlfwError);
    GlfwSession glfw;
    if (!glfw.ok) {
        err << noDisplayMessage(gGlfwError.empty() ? "no display" : gGlfwError);
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
    if (!window) {
        err << noDisplayMessage("no window with a GL ES 2.0 context: " + gGlfwError);
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    int exitCode = 0;
    {
        EngineConfig ec;
        ec.seed = config.host.seed;
        Engine engine(ec);
        engine.log().setEcho(true);  // before the services, whose start-up warnings the player should see
        const DataFolderStatus folder = installHeadlessServices(engine, config.host);
        fingers(engine);
        // Scenes first: what they register (their sounds) is ready when the device opens.
        if (config.registerScenes) config.registerScenes(engine);
        // Real sound when the machine has an output; otherwise the recording device stays.
        if (auto audio = OpenAlAudioDevice::open(engine.log())) engine.install<AudioDevice>(std::move(audio));

        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window, &fw, &fh);
        engine.screen().width = fw;
        engine.screen().height = fh;
        engine.screen().pixelRatio = contentScale(window);

        GlRenderer renderer;
        std::string error;
        if (!renderer.init(loadUiFont(engine.log()), engine.log(), error, glfwEntryPoint)) {
            err << "merge-squad: the renderer could not start: " << error << "\n";
            exitCode = 1;
        } else if (!engine.loadNow(config.scenePath)) {
            err << "merge-squad: the scene '" << config.scenePath << "' could not be loaded\n";
            exitCode = 1;
        } else {
            engine.runFirstFrameHooks();
            // A session whose progress will not be kept says so in the game until the player
            // has seen it: the panel comes back with each scene until it is tapped away.
            auto noticeSeen = std::make_shared<bool>(folder.sentence.empty());
            int noticeScene = 0;
            auto showNotice = [&] {
                if (*noticeSeen || !engine.scene() || noticeScene == engine.sceneLoads()) return;
                noticeScene = engine.sceneLoads();
                showNoticePanel(*engine.scene(), folder.sentence + " This window plays without saving.",
                                [noticeSeen] { *noticeSeen = true; });
            };
            showNotice();
            WindowState state{&engine, false};
            glfwSetWindowUserPointer(window, &state);
            glfwSetMouseButtonCallback(window, onMouseButton);
            glfwSetCursorPosCallback(window, onCursorMove);
            double last = glfwGetTime();
            while (!glfwWindowShouldClose(window)) {
                glfwPollEvents();
                glfwGetFramebufferSize(window, &fw, &fh);
                engine.screen().width = fw;
                engine.screen().height = fh;
                engine.screen().pixelRatio = contentScale(window);
                double now = glfwGetTime();
                engine.frame(std::clamp(now - last, 0.0, kLongestFrame));
                last = now;
                showNotice();
                if (fw > 0 && fh > 0 && engine.scene()) {
                    // A screenshot may have made its own context current in between.
                    glfwMakeContextCurrent(window);
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    renderer.draw(*engine.scene(), fw, fh);
                    glfwSwapBuffers(window);
                } else {
                    glfwWaitEventsTimeout(0.1);  // minimised: nothing to show
                }
            }
            glfwSetWindowUserPointer(window, nullptr);
        }
        // The renderer's GL objects go before the window's context does.
    }
    glfwDestroyWindow(window);
    return exitCode;
}

}  // namespace tz::quarn::platform
