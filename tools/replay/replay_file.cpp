#include "replay/replay_file.hpp"

#include <set>
#include <sstream>

#include "driver/answer.hpp"
#include "driver/headless_main.hpp"
#include "platform/core/engine.hpp"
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

}  // namespace

std::optional<ReplayFile> parseReplay(const std::string& text, std::string& error) {
    ReplayFile file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool haveVersion = false, haveSeed = false, inHeader = true;
    const std::string magic = std::string(kReplayMagic) + " ";
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            auto format = headerValue(line, magic);
            auto parsed = format ? parseInt32(*format) : std::nullopt;
            if (!parsed) {
                error = at(1, "this is not a replay (it must start with '" + magic + "N')");
                return std::nullopt;
            }
            if (*parsed < 1 || *parsed > kReplayFormat) {
                error = at(1, "replay format " + *format + " is not one this game reads (it reads format " +
                                  std::to_string(kReplayFormat) + ")");
                return std::nullopt;
            }
            file.format = *parsed;
            continue;
        }
        if (auto screen = headerValue(line, "# screen ")) {
            auto size = parseReplayScreen(*screen);
            if (!size) {
                error = at(number, "the screen '" + clipped(*screen) +
                                       "' is not a size WxH, optionally with 'ratio R' and 'insets L T R B'");
                return std::nullopt;
            }
            if (inHeader) file.screen = *size;
            else file.lines.push_back({number, std::nullopt, size});
            continue;
        }
        if (inHeader) {
            if (auto version = headerValue(line, "# version ")) {
                file.version = *version;
                haveVersion = true;
                continue;
            }
            if (auto seed = headerValue(line, "# seed ")) {
                auto value = parseInt32(*seed);
                if (!value || *value < 0) {
                    error = at(number, "the seed '" + clipped(*seed) + "' is not a non-negative integer");
                    return std::nullopt;
                }
                file.seed = static_cast<std::uint64_t>(*value);
                haveSeed = true;
                continue;
            }
        }
        ParsedLine parsed = parseLine(line);
        if (parsed.skip) continue;
        if (!parsed.command) {
            std::string reason = parsed.error;
            if (!reason.empty() && reason.back() == '.') reason.pop_back();
            error = at(number, reason);
            return std::nullopt;
        }
        if (!replayCommands().count(parsed.command->name)) {
            error = at(number, "'" + clipped(parsed.command->name) + "' has no place in a replay");
            return std::nullopt;
        }
        if (inHeader && (!haveVersion || !haveSeed)) {
            error = at(number, std::string("the header has no '# ") + (haveVersion ? "seed" : "version") +
                                   "' line before the first command");
            return std::nullopt;
        }
        inHeader = false;
        file.lines.push_back({number, std::move(parsed.command), std::nullopt});
    }
    if (number == 0) {
        error = at(1, "the file is empty");
        return std::nullopt;
    }
    if (inHeader && (!haveVersion || !haveSeed)) {
        error = at(number, std::string("the header has no '# ") + (haveVersion ? "seed" : "version") + "' line");
        return std::nullopt;
    }
    return file;
}

}  // namespace tz::quarn::tools
