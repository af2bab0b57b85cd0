#pragma once
// The text form of the preference file: one JSON object of key -> 32-bit integer.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tz::quarn::platform {

struct PrefsParse {
    std::map<std::string, std::int32_t> values;
    // Why the text was refused, worded to follow a file name ("is empty"); empty when it
    // parsed. A refused text yields no values at all: half a file is never taken as data.
    std::string problem;

    bool ok() const { return problem.empty(); }
};

PrefsParse parsePrefsJson(std::string_view text);
// Keys in order, one per line, so that the file reads well and diffs cleanly.
std::string formatPrefsJson(const std::map<std::string, std::int32_t>& values);
// The same for keys already in order, as the store's writer holds them.
std::string formatPrefsJson(const std::vector<std::pair<std::string, std::int32_t>>& entries);
// Keys must be valid UTF-8 to be written as JSON.
bool isValidPrefKey(std::string_view key);

}  // namespace tz::quarn::platform
