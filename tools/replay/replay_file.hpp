#pragma once
// A replay file read and checked before anything plays: its header and its lines, each a
// driver command that a replay may hold. A damaged file is refused with the number of the
// line at fault.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/command.hpp"
#include "driver/replay_screen.hpp"

namespace tz::quarn::tools {

struct ReplayLine {
    int number = 0;                       // 1-based line of the file
    std::optional<Command> command;       // nothing for a screen change
    std::optional<ReplayScreen> screen;   // a `# screen ...` line: the screen from here on
};

struct ReplayFile {
    int format = 0;
    std::string version;
    std::uint64_t seed = 1;
    ReplayScreen screen;  // the header's, the headless screen when it names none
    std::vector<ReplayLine> lines;
};

// Largest replay read, in bytes: about a year of taps.
inline constexpr std::uintmax_t kLargestReplayBytes = 512ULL * 1024 * 1024;

// The replay in `text`; nothing and one sentence ("line N: ...") when it is not one.
std::optional<ReplayFile> parseReplay(const std::string& text, std::string& error);

}  // namespace tz::quarn::tools
