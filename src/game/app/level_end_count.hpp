#pragma once
// What the screens read of the finish of the placed level (the object tagged "LevelEnd"):
// how many units stopped in its slots, for the completion report.
#include <cstdint>

namespace tz::quarn::game {

inline constexpr const char* kLevelEndTag = "LevelEnd";

class ILevelEndCount {
public:
    virtual ~ILevelEndCount() = default;
    virtual std::int32_t LevelEndCounter() const = 0;
};

}  // namespace tz::quarn::game
