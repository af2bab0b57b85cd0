#pragma once
// What must hold for any text handed to the preference file reader: a refusal carries a
// reason and no values, and whatever it accepts is written back and read again unchanged.
#include <string>
#include <string_view>

#include "platform/store/prefs_json.hpp"

namespace tz::quarn::fuzz {

// Empty when every property holds, else what broke.
inline std::string checkPrefsReader(std::string_view text) {
    using namespace tz::quarn::platform;
    const PrefsParse parsed = parsePrefsJson(text);
    if (!parsed.ok()) {
        if (!parsed.values.empty()) return "a refused text still yielded values";
        return {};
    }
    for (const auto& [key, value] : parsed.values) {
        (void)value;
        // A key the store cannot write would be lost, or worse renamed, at the next flush.
        if (!isValidPrefKey(key)) return "an accepted key is not valid UTF-8";
    }
    const std::string written = formatPrefsJson(parsed.values);
    const PrefsParse again = parsePrefsJson(written);
    if (!again.ok()) return "the written form of an accepted text is refused: " + again.problem;
    if (again.values != parsed.values) return "the written form reads back different values";
    if (formatPrefsJson(again.values) != written) return "writing is not stable";
    return {};
}

}  // namespace tz::quarn::fuzz
