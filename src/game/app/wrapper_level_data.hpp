#pragma once
// A level document: a JSON object whose member "LevelData" is an array of integers.
// Other members are ignored; without "LevelData" the list is absent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/json.hpp"

namespace tz::quarn::game {

struct WrapperLevelData {
    std::optional<std::vector<std::int32_t>> LevelData;
};

// False with the reason when `json` is not such an object, or "LevelData" is there but
// is not an array of 32-bit integers.
bool fromJson(const platform::Json& json, WrapperLevelData& out, std::string& error);
platform::Json toJson(const WrapperLevelData& value);

}  // namespace tz::quarn::game
