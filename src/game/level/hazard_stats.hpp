#pragma once
// The strength of a hazard from its level: the late-level raise and the health, damage and
// body look that follow from it. Pure arithmetic, shared by the hazards and the checker.
#include <cstdint>

namespace tz::quarn::game {

// From this stored level on, every hazard stands a level higher per 16 levels played.
inline constexpr std::int32_t kLateLevelStart = 16;

// The authored level raised for the stored level number: +⌊stored / 16⌋ above level 16.
std::int32_t RaisedHazardLevel(std::int32_t authoredLevel, std::int32_t storedLevel);
// base + increase × (level − 1), held to the 32-bit range for edited save files.
std::int32_t StatForLevel(std::int32_t base, std::int32_t increase, std::int32_t level);
// Vertical "_BaseMap" offset of an enemy body: one palette band per level, levels from 9
// up share the last look.
float EnemyTextureOffsetY(std::int32_t level);

}  // namespace tz::quarn::game
