#pragma once
// Where the game keeps the player's files when the host is not told otherwise.
#include <string>

namespace tz::quarn::platform {

// $XDG_DATA_HOME/merge-squad (an absolute XDG_DATA_HOME only, as the XDG rules ask), else
// $HOME/.local/share/merge-squad; empty when neither is set, which hosts take as "keep the
// store in memory".
std::string defaultDataDirectory();

}  // namespace tz::quarn::platform
