#pragma once
// What a watcher of a replay sees over the game: one line of status along the top and a
// fingertip where the replay's finger is down. It is built in the scene it covers, as its
// last root object so that it draws on top, and is put up again after each scene load. It
// holds no control and takes no tap: the game under it plays exactly as it would without.
#include <optional>
#include <string>

#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

// Shows `status`, and the fingertip at `finger` (screen pixels, origin at the lower left, of
// a screen `screen` pixels in size) or none.
void showWatchOverlay(Scene& scene, const std::string& status, std::optional<Vec2> finger, Vec2 screen);

}  // namespace tz::quarn::platform
