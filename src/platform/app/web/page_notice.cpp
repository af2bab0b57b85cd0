/*
 * Forwards the host's messages to functions on window.mergeSquad, turning the C text into a
 * JavaScript string first; when the page has not defined the object or the function, the call does
 * nothing.
 */
#include "platform/app/web/page_notice.hpp"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, ms_page_notice, (const char* text), {
    var page = window.mergeSquad;
    if (page && page.showNotice) page.showNotice(UTF8ToString(text));
});

EM_JS(void, ms_page_start_failure, (const char* text), {
    var page = window.mergeSquad;
    if (page && page.startFailed) page.startFailed(UTF8ToString(text));
});

EM_JS(void, ms_page_first_frame, (), {
    var page = window.mergeSquad;
    if (page && page.firstFrameDrawn) page.firstFrameDrawn();
});
// clang-format on

namespace tz::quarn::platform {

void showPageNotice(const std::string& text) { ms_page_notice(text.c_str()); }

void showStartFailure(const std::string& text) { ms_page_start_failure(text.c_str()); }

// WebHost::draw calls this once per host, guarded by drewFirstFrame_, after the renderer has
// drawn.
void notifyFirstFrame() { ms_page_first_frame(); }

}  // namespace tz::quarn::platform
