#pragma once
// `merge-squad replay FILE`: plays a replay headless on a fresh temporary data folder and
// says whether it reproduced: one JSON line per `expect`, then a summary line.
#include <iosfwd>
#include <string>
#include <vector>

namespace tz::quarn::tools {

// Exit status: 0 every expect matched, 1 one did not, 2 the file cannot be read as a replay.
int replayMain(const std::vector<std::string>& args);
int runReplay(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace tz::quarn::tools
