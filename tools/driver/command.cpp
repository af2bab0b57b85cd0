/*
 * Turns protocol text into commands and numbers without touching a game. parseLine splits a line
 * into words, looks the first one up in a table of argument counts, and hands back a skip, an
 * error or a command whose arguments are still text. The number readers are called later, on
 * single arguments: each checks the token's spelling itself before the C library converts it, and
 * refuses what does not fit the result's range.
 */
#include "driver/command.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

#include "driver/answer.hpp"
#include "platform/core/words.hpp"

namespace tz::quarn::tools {

namespace {

// Both bounds are inclusive and count the words after the command's name; the usage text is quoted
// in the refusal when the count is outside them.
struct Arity {
    std::size_t min;
    std::size_t max;
    const char* usage;
};

const std::map<std::string, Arity>& commandTable() {
    static const std::map<std::string, Arity> table = {
        {"step", {1, 1, "step SECONDS"}},
        {"until", {2, 2, "until CONDITION TIMEOUT"}},
        {"tap", {1, 1, "tap NAME"}},
        {"drag", {2, 2, "drag FROM TO"}},
        {"touch", {2, 2, "touch X Y"}},
        {"move", {2, 2, "move X Y"}},
        {"release", {0, 0, "release"}},
        {"state", {0, 0, "state"}},
        {"prefs", {0, 0, "prefs"}},
        {"set", {2, 2, "set KEY VALUE"}},
        {"reload", {0, 0, "reload"}},
        {"events", {0, 0, "events"}},
        {"log", {0, 0, "log"}},
        {"screenshot", {1, 1, "screenshot FILE"}},
        {"quit", {0, 0, "quit"}},
        {"digest", {0, 0, "digest"}},
        {"expect", {1, 1, "expect DIGEST"}},
    };
    return table;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves `i` past the digits at it; how many there were.
std::size_t skipDigits(const std::string& token, std::size_t& i) {
    const std::size_t start = i;
    while (i < token.size() && isDigit(token[i])) ++i;
    return i - start;
}

void skipSign(const std::string& token, std::size_t& i) {
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
}

// A decimal number: sign, digits with at most one point, and an exponent. The C reader
// would also take hexadecimal ("0x10"), "inf" and "nan", which no script means as seconds.
bool isDecimal(const std::string& token) {
    std::size_t i = 0;
    skipSign(token, i);
    // Digits on both sides of the point are added up, so "5." and ".5" pass with one digit, while
    // "." and "-" fail with none.
    std::size_t digits = skipDigits(token, i);
    if (i < token.size() && token[i] == '.') {
        ++i;
        digits += skipDigits(token, i);
    }
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        skipSign(token, i);
        if (skipDigits(token, i) == 0) return false;
    }
    // Whatever is left over refuses the token: "1.2.3" stops at its second point, with i at 3 of
    // 5.
    return i == token.size();
}

}  // namespace

ParsedLine parseLine(std::string_view line) {
    ParsedLine out;
    std::vector<std::string> tokens;
    for (std::string_view word : platform::splitWords(line)) tokens.emplace_back(word);
    // The test for no words has to come first, because front() needs one. Only a '#' that starts
    // the first word makes a comment; later in the line it is part of an argument.
    if (tokens.empty() || tokens.front()[0] == '#') {
        out.skip = true;
        return out;
    }
    const auto& table = commandTable();
    auto it = table.find(tokens.front());
    if (it == table.end()) {
        out.error = "Unknown command '" + clipped(tokens.front()) + "'.";
        return out;
    }
    std::size_t argc = tokens.size() - 1;
    if (argc < it->second.min || argc > it->second.max) {
        out.error = std::string("Wrong number of arguments; usage: ") + it->second.usage + ".";
        return out;
    }
    Command c;
    c.name = tokens.front();
    c.args.assign(tokens.begin() + 1, tokens.end());
    out.command = std::move(c);
    return out;
}

std::optional<double> parseSeconds(const std::string& token) {
    if (!isDecimal(token)) return std::nullopt;
    char* end = nullptr;
    // strtod reports overflow through errno but does not clear it on success, so an old error
    // would otherwise refuse a good number. "1e999" passes the spelling check and is refused here.
    errno = 0;
    double v = std::strtod(token.c_str(), &end);
    if (errno != 0 || end != token.c_str() + token.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInt32(const std::string& token) {
    // A sign and digits, nothing around them: strtoll alone would take leading blanks but not
    // trailing ones, so ' 5' and '5 ' are both refused, as in every other number.
    std::size_t i = 0;
    skipSign(token, i);
    if (skipDigits(token, i) == 0 || i != token.size()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(token.c_str(), &end, 10);
    // The range is checked on the wide value, before the cast: 3000000000 fits a long long but is
    // above INT_MAX, so it is refused instead of wrapping.
    if (errno != 0 || end != token.c_str() + token.size() || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

bool OptionsSeen::first(const std::string& option, std::string& error) {
    if (std::find(seen_.begin(), seen_.end(), option) != seen_.end()) {
        error = option + " is given twice; give it once";
        return false;
    }
    seen_.push_back(option);
    return true;
}

std::optional<float> parseCoordinate(const std::string& token) {
    auto v = parseSeconds(token);
    // The limit itself is allowed, on either side of zero, and is checked before the value is
    // narrowed to float.
    if (!v || std::fabs(*v) > 1e7) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace tz::quarn::tools
