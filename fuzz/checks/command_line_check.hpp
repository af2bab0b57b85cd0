#pragma once
// What must hold for any line handed to the driver's parser: exactly one outcome, a refusal
// in one sentence, and a command that reads the same when written back out.
#include <cmath>
#include <string>
#include <string_view>

#include "driver/command.hpp"

namespace tz::quarn::fuzz {

inline std::string checkCommandLine(std::string_view line) {
    using namespace tz::quarn::tools;
    const ParsedLine parsed = parseLine(line);
    const int outcomes = (parsed.skip ? 1 : 0) + (parsed.command ? 1 : 0) + (parsed.error.empty() ? 0 : 1);
    if (outcomes != 1) return "a line has " + std::to_string(outcomes) + " outcomes instead of one";
    if (!parsed.error.empty() && parsed.error.back() != '.') return "a refusal is not one sentence: " + parsed.error;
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
    // The number readers take every argument the command handlers may hand them.
    for (const std::string& a : c.args) {
        if (auto s = parseSeconds(a); s && !std::isfinite(*s)) return "a number read as seconds is not finite";
        if (auto x = parseCoordinate(a); x && (!std::isfinite(*x) || std::fabs(*x) > 1e7f)) return "a coordinate is out of range";
        (void)parseInt32(a);
    }
    return {};
}

}  // namespace tz::quarn::fuzz
