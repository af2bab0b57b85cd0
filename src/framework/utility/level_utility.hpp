#pragma once
// Which level template an ever-growing level number plays: every id once, then a cycle
// that leaves out the first (introductory) ids.
#include <cstdint>

namespace tz::quarn::framework::utility {

class LevelUtility {
public:
    // Needs 0 < levelCount and restrictionId < levelCount; otherwise logs an error and
    // gives 0.
    static std::int32_t GetRestrictedLevelId(std::int32_t levelId, std::int32_t restrictionId,
                                             std::int32_t levelCount);
};

}  // namespace tz::quarn::framework::utility
