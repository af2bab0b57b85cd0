#pragma once
// What the browser host tells the page around the canvas.
#include <string>

namespace tz::quarn::platform {

// A message over the game that the player can dismiss with a tap.
void showPageNotice(const std::string& text);
// The game cannot start or go on (no WebGL, a scene that will not load, a context that
// will not come back): the page shows the message alone in place of the game.
void showStartFailure(const std::string& text);
// The first frame has been drawn: the page takes its loading screen away.
void notifyFirstFrame();

}  // namespace tz::quarn::platform
