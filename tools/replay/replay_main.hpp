#pragma once
// `merge-squad replay FILE`: plays a replay headless on a fresh temporary data folder and
// says whether it reproduced: one JSON line per `expect`, then a summary line. FILE `-`
// is standard input.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "replay/picture_strip.hpp"
#include "replay/replay_file.hpp"

namespace tz::quarn::tools {

struct ReplayOptions {
    std::string path;  // "-": standard input
    ReplayLimits limits;
    PictureOptions pictures;
};

// Exit status: 0 every expect matched, 1 one did not, 2 the file cannot be read as a replay
// (or a line of it was refused, or it holds no `expect`).
int replayMain(const std::vector<std::string>& args);
int runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);
int runReplay(const std::string& path, std::ostream& out, std::ostream& err);

// Why the file at `path` cannot be read as a replay, in one sentence; empty when it is a
// regular file (a pipe, a device or a folder is refused).
std::string replayFileProblem(const std::string& path);

// The arguments of `replay`; nothing and one sentence when they are not ones it takes.
std::optional<ReplayOptions> parseReplayOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace tz::quarn::tools
