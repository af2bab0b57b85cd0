/*
 * Reads a replay line by line and refuses it at the first line that breaks a rule, without playing
 * anything. ReplayReader::readHeader goes through the leading comment lines up to the first
 * command, and next() then hands out that command and those after it. Both send ordinary lines
 * through commandLine, which keeps the running totals of game time and expects. The first error
 * stays and ends the reading. outlineReplay runs the same reader to the end just to check the text
 * and collect its totals.
 */
#include "replay/replay_file.hpp"

#include <cmath>
#include <set>

#include "driver/answer.hpp"
#include "driver/replay_recorder.hpp"

namespace tz::quarn::tools {

namespace {

// What a replay is made of. Screenshots are left out: a replay comes from someone else, and
// playing it must not write files where it says.
const std::set<std::string>& replayCommands() {
    static const std::set<std::string> commands = {"set",     "reload", "step",  "until", "tap",   "drag",
                                                   "touch",   "move",   "release", "expect", "digest",
                                                   "state",   "prefs",  "events", "log",   "quit"};
    return commands;
}

std::string at(int number, const std::string& what) { return "line " + std::to_string(number) + ": " + what; }

// The value after `prefix` on a header comment line, or nothing.
std::optional<std::string> headerValue(const std::string& line, const std::string& prefix) {
    if (line.rfind(prefix, 0) != 0) return std::nullopt;
    return line.substr(prefix.size());
}

// The frames of a drag: ten to move, one after the lift.
constexpr int kDragFrames = 11;

std::string hoursText(double seconds) {
    const double hours = seconds / 3600.0;
    const long rounded = std::lround(hours);
    // Whole hours are shown without decimals: 7200 seconds gives "2 h", 5400 gives "1.500000 h".
    return std::fabs(hours - static_cast<double>(rounded)) < 1e-9 ? std::to_string(rounded) + " h"
                                                                  : std::to_string(hours) + " h";
}

}  // namespace

// The game time a command asks for, or nothing when its arguments are out of bounds. at() throws
// on a missing argument, so the command must come with its full number of them.
std::optional<double> commandSeconds(const Command& c) {
    if (c.name == "step") {
        // The driver's own bounds: a frame at least, a day at most.
        auto seconds = parseSeconds(c.args.at(0));
        // A step is refused when it rounds to no frame at all, that is, below half a frame. The
        // time returned is the one asked for, not the rounded one.
        if (!seconds || std::llround(*seconds / kReplayFrameSeconds) < 1 || *seconds > 86400.0) return std::nullopt;
        return *seconds;
    }
    if (c.name == "until") {
        static const std::set<std::string> conditions = {"success", "fail", "end", "idle"};
        // The named time is counted in full, as nothing is played here that could tell when the
        // condition comes.
        auto seconds = parseSeconds(c.args.at(1));
        if (!conditions.count(c.args.at(0)) || !seconds || *seconds < 0) return std::nullopt;
        return *seconds;
    }
    if (c.name == "touch" || c.name == "move") {
        if (!parseCoordinate(c.args.at(0)) || !parseCoordinate(c.args.at(1))) return std::nullopt;
        return kReplayFrameSeconds;
    }
    if (c.name == "tap" || c.name == "release") return kReplayFrameSeconds;
    if (c.name == "drag") return kDragFrames * kReplayFrameSeconds;
    // The remaining commands let no game time pass.
    return 0.0;
}

ReplayReader::ReplayReader(std::istream& in, ReplayLimits limits)
    : lines_(in, limits.longestLine), limits_(limits) {}

ReplayReader::ReplayReader(std::string_view text, ReplayLimits limits)
    : lines_(text, limits.longestLine), limits_(limits) {}

bool ReplayReader::fail(int number, const std::string& what) {
    // Keeps the first error, the one nearest the cause. The constant false lets readHeader return
    // the call directly.
    if (error_.empty()) error_ = at(number, what);
    return false;
}

// Nothing means failure, with the error set. A line with number 0 is a comment or blank to pass
// over; any other carries either a screen or a command.
std::optional<ReplayLine> ReplayReader::commandLine(const std::string& text) {
    const int number = lines_.number();
    // Comments are most of what a hand-made file may hold: passed over without parsing.
    const std::size_t first = text.find_first_not_of(" \t");
    // The screen line is the one comment with a meaning here, and only when it starts in the first
    // column; indented, it is passed over like the rest.
    if (first != std::string::npos && text[first] == '#' && text.rfind("# screen ", 0) != 0) return ReplayLine{};
    if (auto screen = headerValue(text, "# screen ")) {
        auto size = parseReplayScreen(*screen);
        if (!size) {
            fail(number, "the screen '" + clipped(*screen) +
                             "' is not a size WxH, optionally with 'ratio R' and 'insets L T R B'");
            return std::nullopt;
        }
        // Returned with its number, so a screen line between commands reaches the caller of next()
        // as well.
        return ReplayLine{number, std::nullopt, size};
    }
    ParsedLine parsed = parseLine(text);
    if (parsed.skip) return ReplayLine{};  // number 0: nothing to play
    if (!parsed.command) {
        std::string reason = parsed.error;
        // Messages here end without a period, so the parser's own is dropped.
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        fail(number, reason);
        return std::nullopt;
    }
    const Command& c = *parsed.command;
    if (!replayCommands().count(c.name)) {
        fail(number, "'" + clipped(c.name) + "' has no place in a replay");
        return std::nullopt;
    }
    auto seconds = commandSeconds(c);
    if (!seconds) {
        fail(number, "'" + clipped(text) + "' is not a command the driver takes");
        return std::nullopt;
    }
    gameSeconds_ += *seconds;
    // Tested after each command, so reading stops at the line that passes the limit instead of at
    // the end of the file. A total equal to the limit is allowed.
    if (gameSeconds_ > limits_.gameSeconds) {
        fail(number, "the replay asks for more than " + hoursText(limits_.gameSeconds) +
                         " of game time by this line, more than a replay may");
        return std::nullopt;
    }
    if (c.name == "expect") ++expects_;
    return ReplayLine{number, std::move(parsed.command), std::nullopt};
}

bool ReplayReader::readHeader() {
    // next() calls this each time. After the first call it only reports whether reading has
    // failed, which also keeps next() from going on past an error.
    if (headerRead_) return !failed();
    headerRead_ = true;
    bool haveVersion = false, haveSeed = false;
    const std::string magic = std::string(kReplayMagic) + " ";
    std::string text;
    for (;;) {
        const BoundedLines::Read read = lines_.next(text);
        const int number = lines_.number();
        if (read == BoundedLines::Read::TooLong) {
            return fail(number, "the line is longer than " + std::to_string(limits_.longestLine) + " bytes");
        }
        if (read == BoundedLines::Read::End) {
            // The line number is still 0 when not even one line was read.
            if (number == 0) return fail(1, "the file is empty");
            if (!haveVersion || !haveSeed) {
                return fail(number, std::string("the header has no '# ") + (haveVersion ? "seed" : "version") + "' line");
            }
            // A header without any command is accepted here; next() then finds the end, and
            // outlineOf refuses it for having no expect.
            return true;
        }
        // Only the first line may name the format, and it is checked before anything else is read,
        // so a file of another kind fails at once.
        if (number == 1) {
            auto format = headerValue(text, magic);
            auto parsed = format ? parseInt32(*format) : std::nullopt;
            if (!parsed) return fail(1, "this is not a replay (it must start with '" + magic + "N')");
            if (*parsed < 1 || *parsed > kReplayFormat) {
                return fail(1, "replay format " + clipped(*format) + " is not one this game reads (it reads format " +
                                   std::to_string(kReplayFormat) + ")");
            }
            header_.format = *parsed;
            continue;
        }
        if (auto version = headerValue(text, "# version ")) {
            header_.version = clipped(*version);
            haveVersion = true;
            continue;
        }
        if (auto content = headerValue(text, "# content ")) {
            header_.content = clipped(*content);
            continue;
        }
        if (auto seed = headerValue(text, "# seed ")) {
            auto value = parseInt32(*seed);
            // The sign is tested before the cast, which would turn -1 into a huge unsigned seed.
            if (!value || *value < 0) return fail(number, "the seed '" + clipped(*seed) + "' is not a non-negative integer");
            header_.seed = static_cast<std::uint64_t>(*value);
            haveSeed = true;
            continue;
        }
        // The header's own lines had to be tried first: they start with '#', and commandLine would
        // pass them over as comments. After the first command, that is what happens to them.
        auto line = commandLine(text);
        if (!line) return false;
        if (line->screen) {
            // Before the first command a later screen line replaces an earlier one.
            header_.screen = *line->screen;
            continue;
        }
        if (!line->command) continue;  // a comment
        if (!haveVersion || !haveSeed) {
            return fail(number, std::string("the header has no '# ") + (haveVersion ? "seed" : "version") +
                                    "' line before the first command");
        }
        // The end of the header shows only once a command has been read, so that command is kept
        // for next(). It is already counted in the totals.
        firstCommand_ = std::move(line);
        return true;
    }
}

// Nothing means either the end or a failure; failed() tells them apart.
std::optional<ReplayLine> ReplayReader::next() {
    if (!readHeader()) return std::nullopt;
    if (firstCommand_) {
        std::optional<ReplayLine> first = std::move(firstCommand_);
        firstCommand_.reset();
        return first;
    }
    std::string text;
    for (;;) {
        const BoundedLines::Read read = lines_.next(text);
        if (read == BoundedLines::Read::End) return std::nullopt;
        if (read == BoundedLines::Read::TooLong) {
            fail(lines_.number(), "the line is longer than " + std::to_string(limits_.longestLine) + " bytes");
            return std::nullopt;
        }
        auto line = commandLine(text);
        if (!line) return std::nullopt;
        if (line->number != 0) return line;
    }
}

namespace {

std::optional<ReplayOutline> outlineOf(ReplayReader& reader, std::string& error) {
    if (!reader.readHeader()) {
        error = reader.error();
        return std::nullopt;
    }
    // The body is empty because next() itself does the checking and counting.
    while (reader.next()) {
    }
    if (reader.failed()) {
        error = reader.error();
        return std::nullopt;
    }
    // Without an expect, playing the replay could not show whether it matched, so it is refused.
    if (reader.expects() == 0) {
        error = "checks nothing: it holds no 'expect' line";
        return std::nullopt;
    }
    return ReplayOutline{reader.header(), reader.expects(), reader.gameSeconds()};
}

}  // namespace

std::optional<ReplayOutline> outlineReplay(std::istream& in, std::string& error, ReplayLimits limits) {
    ReplayReader reader(in, limits);
    return outlineOf(reader, error);
}

std::optional<ReplayOutline> outlineReplay(std::string_view text, std::string& error, ReplayLimits limits) {
    ReplayReader reader(text, limits);
    return outlineOf(reader, error);
}

}  // namespace tz::quarn::tools
