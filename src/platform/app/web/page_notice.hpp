#pragma once
// What the browser host tells the page around the canvas.
#include <string>

namespace tz::quarn::platform {

// A message over the game that the player can dismiss with a tap.
void showPageNotice(const std::string& text);
// The first frame has been drawn: the page takes its loading screen away.
void notifyFirstFrame();

}  // namespace tz::quarn::platform
