#pragma once
// `merge-squad level check [--json] [--level N] [--balance FILE] FILE...` and
// `merge-squad level map FILE --png OUT [--size WxH] [--level N] [--balance FILE]`: what a
// level designer runs on the templates being edited.
#include <optional>
#include <string>
#include <vector>

#include "game/app/balance.hpp"

namespace tz::quarn::tools::level {

// The balance the tools play: the file given, or the asset folder's as the game reads it
// (the built-in values when it has none). Nothing, with the reason, for a file that cannot
// be read or is refused. `source` says which it was.
std::optional<game::Balance> toolBalance(const std::string& file, std::string& source, std::string& error);

// Exit codes: 0 every file is valid (and, for check, won), 1 a file refused or not won by
// any squad the board holds (or a map not drawn), 2 a malformed command line.
int levelMain(const std::vector<std::string>& args);

}  // namespace tz::quarn::tools::level
