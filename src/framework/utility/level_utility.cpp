/*
 * Maps a level number onto the available level ids. Numbers below the count stay in the first
 * pass; later ones cycle through the ids from the restriction up to the last.
 */
#include "framework/utility/level_utility.hpp"

#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::framework::utility {

std::int32_t LevelUtility::GetRestrictedLevelId(std::int32_t levelId, std::int32_t restrictionId,
                                                std::int32_t levelCount) {
    // Past this check the span is at least 1, so neither remainder divides by zero.
    if (levelCount <= 0 || restrictionId >= levelCount) {
        if (platform::Engine* engine = platform::Engine::current()) {
            engine->log().error("[LevelUtility] no restricted level id for restriction " +
                                std::to_string(restrictionId) + " of " + std::to_string(levelCount) + " levels");
        }
        return 0;
    }
    if (levelId < levelCount) return levelId % levelCount;
    // 64-bit, so that a negative restriction cannot overflow the span or the offset.
    std::int64_t span = static_cast<std::int64_t>(levelCount) - restrictionId;
    std::int64_t offset = static_cast<std::int64_t>(levelId) - restrictionId;
    // With 10 levels and restriction 2, level 10 gives 2 + 8 % 8 = 2 and level 12 gives 2 + 10 % 8
    // = 4.
    return static_cast<std::int32_t>(restrictionId + offset % span);
}

}  // namespace tz::quarn::framework::utility
