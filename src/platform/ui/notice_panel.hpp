#pragma once
// A message from the host to the player, over everything the scene shows: a dimmed screen
// with a card of text. The next tap anywhere puts it away, and still goes to what lies
// under it: a notice never takes the tap meant for a control. Hosts use it for what the
// player must know about the session itself (progress that will not be kept, an edit that
// was refused), in the window as the page around the browser build does with its own notice.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

// Adds the panel to `scene` as its last root object, so that it draws on top. `dismissed`
// runs when the next tap puts it away (not when the scene goes).
void showNoticePanel(Scene& scene, const std::string& text, std::function<void()> dismissed = {});

// `text` broken into lines of at most `width` characters at spaces (a longer word keeps its
// own line).
std::string wrapWords(const std::string& text, std::size_t width);

}  // namespace tz::quarn::platform
