#pragma once
// One line of the driver protocol, parsed. Parsing never changes the game: a line that
// cannot be understood is refused with a one-sentence reason before anything runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tz::quarn::tools {

struct Command {
    std::string name;
    std::vector<std::string> args;
};

struct ParsedLine {
    bool skip = false;             // blank line or comment
    std::optional<Command> command;
    std::string error;             // set when the line is refused
};

ParsedLine parseLine(std::string_view line);

// Strict decimal numbers: the whole token must be the number, in range, finite; no blank
// before or after it. Every number of the command line and the protocol is read by these.
std::optional<double> parseSeconds(const std::string& token);
std::optional<int> parseInt32(const std::string& token);
std::optional<float> parseCoordinate(const std::string& token);

// The options a command line has given so far: each may be given once, since a second one
// silently winning over the first hides a mistake.
class OptionsSeen {
public:
    // False, with the sentence in `error`, when `option` was given before.
    bool first(const std::string& option, std::string& error);

private:
    std::vector<std::string> seen_;
};

}  // namespace tz::quarn::tools
