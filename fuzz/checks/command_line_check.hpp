#pragma once
// What must hold for any line handed to the driver's parser: exactly one outcome, a refusal
// in one sentence whose answer is one short line of valid JSON, a command that reads the
// same when written back out, and numbers read only from decimal text.
#include <cmath>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <utf8cpp/utf8.h>

#include "driver/answer.hpp"
#include "driver/command.hpp"

namespace tz::quarn::fuzz {

namespace detail {

// Empty when `answer` is what the driver may print for one line: valid JSON, on one line,
// its error no longer than a sentence around the 200 characters it may quote.
inline std::string checkAnswer(const tools::Json& answer) {
    const std::string line = tools::answerLine(answer);
    if (line.find('\n') != std::string::npos) return "an answer spans more than one line";
    if (!nlohmann::json::accept(line)) return "an answer is not valid JSON: " + line.substr(0, 200);
    const std::string error = nlohmann::json::parse(line).value("error", "");
    if (utf8::distance(error.begin(), error.end()) > 300) return "an answer quotes more than 200 characters of its line";
    return {};
}

inline bool decimalText(const std::string& token) {
    return token.find_first_not_of("+-.0123456789eE") == std::string::npos;
}

}  // namespace detail

inline std::string checkCommandLine(std::string_view line) {
    using namespace tz::quarn::tools;
    const ParsedLine parsed = parseLine(line);
    const int outcomes = (parsed.skip ? 1 : 0) + (parsed.command ? 1 : 0) + (parsed.error.empty() ? 0 : 1);
    if (outcomes != 1) return "a line has " + std::to_string(outcomes) + " outcomes instead of one";
    if (!parsed.error.empty()) {
        if (parsed.error.back() != '.') return "a refusal is not one sentence: " + parsed.error.substr(0, 200);
        return detail::checkAnswer(refusal(parsed.error));
    }
    if (!parsed.command) return {};
    const Command& c = *parsed.command;
    std::string written = c.name;
    for (const std::string& a : c.args) {
        if (a.empty()) return "a command has an empty argument";
        written += " " + a;
    }
    const ParsedLine again = parseLine(written);
    if (!again.command || again.command->name != c.name || again.command->args != c.args) {
        return "a command reads differently when written back out";
    }
    // The number readers take every argument the command handlers may hand them, and the
    // handlers' refusals quote an argument as the command's own do.
    for (const std::string& a : c.args) {
        auto seconds = parseSeconds(a);
        if (seconds && !std::isfinite(*seconds)) return "a number read as seconds is not finite";
        if (seconds && !detail::decimalText(a)) return "a number was read from text that is not decimal: " + a;
        if (auto x = parseCoordinate(a); x && (!std::isfinite(*x) || std::fabs(*x) > 1e7f)) return "a coordinate is out of range";
        if (parseInt32(a) && !detail::decimalText(a)) return "an integer was read from text that is not decimal: " + a;
        if (std::string problem = detail::checkAnswer(refusal("There is no control named '" + clipped(a) + "'."));
            !problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace tz::quarn::fuzz
