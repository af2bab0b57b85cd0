/*
 * Turns level numbers into hazard strength without keeping any state. AbsEnemy first raises the
 * authored level, then feeds the result to the stat and texture formulas.
 */
#include "game/level/hazard_stats.hpp"

#include <algorithm>
#include <limits>

#include "game/app/saturating_add.hpp"

namespace tz::quarn::game {

namespace {

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t RaisedHazardLevel(std::int32_t authoredLevel, std::int32_t storedLevel, const HazardBalance& balance) {
    // With both balance values at 16, a stored level of 16 adds nothing, 17 adds 1 and 32 adds 2.
    if (storedLevel <= balance.lateRaiseAfter) return authoredLevel;
    // ⌊L × 0.0625⌋ is exactly L / 16 for positive L; the balance keeps the 16.
    return addSaturating(authoredLevel, storedLevel / std::max<std::int32_t>(balance.lateRaiseEvery, 1));
}

std::int32_t StatForLevel(std::int32_t base, std::int32_t increase, std::int32_t level) {
    // Widened to 64 bits before multiplying, so the clamp sees the true result. Base 10, increase
    // 5 and level 3 give 20.
    return clampToInt32(static_cast<std::int64_t>(base) +
                        static_cast<std::int64_t>(increase) * (static_cast<std::int64_t>(level) - 1));
}

float EnemyTextureOffsetY(std::int32_t level) {
    // Level 9 already gives 1 - 8 × 0.065 = 0.48, so the look holds steady from there.
    if (level >= 10) return 0.48f;
    return 1.0f + (static_cast<float>(level) - 1.0f) * -0.065f;
}

}  // namespace tz::quarn::game
