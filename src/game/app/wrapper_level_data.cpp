/*
 * Converts a level document between JSON and its optional list of 32-bit integers, refusing a
 * malformed list with a reason instead of narrowing or skipping entries.
 */
#include "game/app/wrapper_level_data.hpp"

#include <limits>

namespace tz::quarn::game {

namespace {

bool asInt32(const platform::Json& value, std::int32_t& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Unsigned values go first: 18446744073709551615 read as signed would become -1 and pass the
    // range check below.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // Fractions, strings and null end here, and so does 3.0, which is stored as a float.
    return false;
}

}  // namespace

bool fromJson(const platform::Json& json, WrapperLevelData& out, std::string& error) {
    if (!json.is_object()) {
        error = "a level document must be a JSON object";
        return false;
    }
    auto it = json.find("LevelData");
    // A missing list is valid and clears any old one; an explicit null fails the array check.
    if (it == json.end()) {
        out.LevelData.reset();
        return true;
    }
    if (!it->is_array()) {
        error = "\"LevelData\" must be an array of integers";
        return false;
    }
    // Collected locally, so a bad item leaves `out` unchanged.
    std::vector<std::int32_t> values;
    values.reserve(it->size());
    for (const platform::Json& item : *it) {
        std::int32_t v = 0;
        if (!asInt32(item, v)) {
            error = "\"LevelData\" holds " + item.dump() + ", not a 32-bit integer";
            return false;
        }
        values.push_back(v);
    }
    out.LevelData = std::move(values);
    return true;
}

platform::Json toJson(const WrapperLevelData& value) {
    platform::Json json = platform::Json::object();
    // An empty list is still written, which keeps it distinct from an absent one when read back.
    if (value.LevelData) json["LevelData"] = *value.LevelData;
    return json;
}

}  // namespace tz::quarn::game
