#pragma once
// A replay file read as a stream: its header, then its lines one at a time, each a driver
// command that a replay may hold or a change of screen. Only one line is held at a time,
// so a file of any size reads in little memory; a line longer than the limit, or lines
// that together ask for more game time than the limit, are refused like a damaged line,
// with the number of the line at fault.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "driver/bounded_lines.hpp"
#include "driver/command.hpp"
#include "platform/app/steppable_host.hpp"
#include "driver/replay_screen.hpp"

namespace tz::quarn::tools {

// The game steps that every host runs: a replay counts its time in them.
inline constexpr double kReplayFrameSeconds = platform::SteppableHost::kFrameSeconds;

struct ReplayLine {
    int number = 0;                       // 1-based line of the file
    std::optional<Command> command;       // nothing for a screen change
    std::optional<ReplayScreen> screen;   // a `# screen ...` line: the screen from here on
};

struct ReplayHeader {
    int format = 0;
    std::string version;  // as echoed: at most kQuotedCharacters characters
    std::string content;  // the content it was recorded on (as echoed); empty when it does not say
    std::uint64_t seed = 1;
    ReplayScreen screen;  // the header's, the headless screen when it names none
};

struct ReplayLimits {
    // Longest line, in bytes: the longest line a recording writes is a few dozen.
    std::size_t longestLine = 64 * 1024;
    // Most game time that the lines together may ask for: a day of play.
    double gameSeconds = 24.0 * 3600.0;
};

class ReplayReader {
public:
    explicit ReplayReader(std::istream& in, ReplayLimits limits = {});
    // The replay `text`, held in memory for as long as this reads it.
    explicit ReplayReader(std::string_view text, ReplayLimits limits = {});

    // Reads the header, up to the first command; false when the file is not a replay
    // (error() says why, starting "line N: ").
    bool readHeader();
    const ReplayHeader& header() const { return header_; }
    // The next line to play; nothing at the end of the file, or at a line that is refused
    // (then error() names it).
    std::optional<ReplayLine> next();
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // The game time that the lines read so far ask for, and how many were `expect`s.
    double gameSeconds() const { return gameSeconds_; }
    int expects() const { return expects_; }

private:
    bool fail(int number, const std::string& what);
    // The line as a command that a replay may hold, or nothing (and the reason).
    std::optional<ReplayLine> commandLine(const std::string& text);

    BoundedLines lines_;
    ReplayLimits limits_;
    ReplayHeader header_;
    std::optional<ReplayLine> firstCommand_;  // read with the header, handed out first
    std::string error_;
    double gameSeconds_ = 0.0;
    int expects_ = 0;
    bool headerRead_ = false;
};

// What a whole replay holds, read once to the end: the header, how many `expect`s, the
// game time it asks for. Nothing and one sentence ("line N: ...") when it is not a replay
// that proves something: a damaged or refused line, or no `expect` at all.
struct ReplayOutline {
    ReplayHeader header;
    int expects = 0;
    double gameSeconds = 0.0;
};
std::optional<ReplayOutline> outlineReplay(std::istream& in, std::string& error, ReplayLimits limits = {});
std::optional<ReplayOutline> outlineReplay(std::string_view text, std::string& error, ReplayLimits limits = {});

// The game time, in seconds, that a replay's command asks for (a frame for each finger
// event, ten more for a drag, the timeout of an `until`); nothing when its numbers are not
// ones the driver takes.
std::optional<double> commandSeconds(const Command& command);

}  // namespace tz::quarn::tools
