#pragma once
// The level end as the screens see it: the tag of the finish of the placed level, and
// how many units stopped in its slots, for the completion report (ui/level_end_count.hpp).
#include <cstdint>

namespace tz::quarn::game {

inline constexpr const char* kLevelEndTag = "LevelEnd";

class ILevelEndCount {
public:
    virtual ~ILevelEndCount() = default;
    virtual std::int32_t LevelEndCounter() const = 0;
};

}  // namespace tz::quarn::game
