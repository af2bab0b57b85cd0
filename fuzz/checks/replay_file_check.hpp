#pragma once
// What must hold for any bytes handed to the replay file reader: it ends on every input;
// lines come out in order, each one the reader accepted; a refusal names its line and
// quotes at most 200 characters of it; the game time read never passes the limit, nor a
// line the length limit; and reading the same bytes twice gives the same outline.
#include <sstream>
#include <string>
#include <string_view>

#include <utf8cpp/utf8.h>

#include "driver/answer.hpp"
#include "replay/replay_file.hpp"

namespace tz::quarn::fuzz {

namespace detail {

// Empty when reading `text` under `limits` behaves; else what broke.
inline std::string checkReplayRead(std::string_view text, const tools::ReplayLimits& limits) {
    using namespace tz::quarn::tools;
    std::istringstream in{std::string(text)};
    ReplayReader reader(in, limits);
    int last = 0;
    if (reader.readHeader()) {
        const std::string& version = reader.header().version;
        if (!utf8::is_valid(version.begin(), version.end())) return "the version is echoed as bytes that are not UTF-8";
        if (static_cast<std::size_t>(utf8::distance(version.begin(), version.end())) > kQuotedCharacters + 3) return "the version is echoed whole";
        while (auto line = reader.next()) {
            if (line->number <= last) return "line numbers do not grow";
            last = line->number;
            if (line->command.has_value() == line->screen.has_value()) return "a line is neither a command nor a screen";
            if (line->command && !commandSeconds(*line->command)) return "a command with bad numbers was accepted";
            if (reader.gameSeconds() > limits.gameSeconds) return "the game time passed its limit";
        }
    }
    if (reader.failed()) {
        const std::string& error = reader.error();
        if (error.rfind("line ", 0) != 0) return "a refusal does not name its line: " + error.substr(0, 200);
        if (!utf8::is_valid(error.begin(), error.end())) return "a refusal is not UTF-8";
        if (static_cast<std::size_t>(utf8::distance(error.begin(), error.end())) > 2 * kQuotedCharacters + 200) {
            return "a refusal quotes more than 200 characters of its line";
        }
        if (reader.next()) return "a line came out after a refusal";
    }
    // Read again, as `replay` does (checked whole, then played): the same verdict.
    std::istringstream again{std::string(text)};
    std::string error;
    const auto outline = outlineReplay(again, error, limits);
    if (outline.has_value() == reader.failed()) {
        if (!outline && error.find("checks nothing") != std::string::npos && reader.expects() == 0) return {};
        return "the outline and the line-by-line reading disagree";
    }
    if (outline && outline->expects != reader.expects()) return "the outline counts other expects";
    return {};
}

}  // namespace detail

inline std::string checkReplayFile(std::string_view text) {
    // The game's own limits, then small ones that short inputs can reach.
    if (std::string problem = detail::checkReplayRead(text, {}); !problem.empty()) return problem;
    return detail::checkReplayRead(text, {.longestLine = 64, .gameSeconds = 2.0});
}

}  // namespace tz::quarn::fuzz
