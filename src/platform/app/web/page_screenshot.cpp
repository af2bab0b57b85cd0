// The page's answer to the driver's screenshot command. The browser owns the picture of the
// canvas (a test takes it with the browser's own screenshot), and the page has no files to
// write one to, so the command is refused with that reason instead of drawing offscreen.
#include "platform/app/offscreen/screenshot.hpp"

namespace tz::quarn::platform {

bool renderScreenshot(Engine&, const std::string&, std::string& error) {
    error = "in the page, pictures of the canvas are taken by the browser";
    return false;
}

}  // namespace tz::quarn::platform
