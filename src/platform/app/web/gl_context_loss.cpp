// A lost WebGL context and its return. The browser may take the context away at any time
// (a phone does when the page goes to the background or memory runs short) and gives it
// back only to a page that asked to keep it: the handler of webglcontextlost says so by
// preventing the default. While it is gone the game does not step (a frame that cannot be
// seen must not play); when it comes back the renderer makes every GPU resource again from
// what it keeps on the CPU and the game goes on from the same state.
//
// The page enables the one WebGL extension the renderer uses (instanced drawing) rather
// than every extension the browser has (the runtime's default, about 20 ms of the start
// on a phone-sized software context), on the new context and on a restored one alike.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "platform/app/web/page_notice.hpp"
#include "platform/app/web/web_host.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::platform {

namespace {

WebHost* hostOfContext(void* user) { return static_cast<WebHost*>(user); }

EM_BOOL onContextLost(int, const void*, void* user) {
    hostOfContext(user)->glContextLost();
    return EM_TRUE;  // prevents the default: the browser may restore the context
}

EM_BOOL onContextRestored(int, const void*, void* user) {
    std::string error;
    if (!hostOfContext(user)->glContextRestored(error)) {
        showStartFailure("The game cannot draw any more (" + error +
                         "). Reload the page to go on; your progress is kept.");
    }
    return EM_TRUE;
}

void enableGlExtensions() {
    emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "ANGLE_instanced_arrays");
}

}  // namespace

void WebHost::prepareGlContext() {
    enableGlExtensions();
    const char* canvas = canvas_.c_str();
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, onContextRestored);
}

void WebHost::glContextLost() {
    if (glLost_) return;
    glLost_ = true;
    engine().log().warning("The WebGL context was lost; the game waits for it to come back");
    // The page may be closed before the context returns.
    if (PrefStore* store = engine().find<PrefStore>()) store->flush();
}

bool WebHost::glContextRestored(std::string& error) {
    // The browser restores the same context object, without the extensions it had.
    enableGlExtensions();
    if (!renderer_->rebuildGpuResources(error)) {
        engine().log().error("The WebGL context came back but the renderer could not be rebuilt: " + error);
        return false;
    }
    glLost_ = false;
    // The time without a context is not game time.
    resume(emscripten_get_now() / 1000.0);
    engine().log().info("The WebGL context came back; every GPU resource was made again");
    draw();
    return true;
}

}  // namespace tz::quarn::platform
