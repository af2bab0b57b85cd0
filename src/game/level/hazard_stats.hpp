#pragma once
// The strength of a hazard from its level: the late-level raise and the health, damage and
// body look that follow from it. Pure arithmetic, shared by the hazards and the checker.
#include <cstdint>

#include "game/app/balance.hpp"

namespace tz::quarn::game {

// The authored level raised for the stored level number: above the balance's level (16)
// +⌊stored / every⌋ (every 16 levels, one level more).
std::int32_t RaisedHazardLevel(std::int32_t authoredLevel, std::int32_t storedLevel, const HazardBalance& balance);
// base + increase × (level − 1), held to the 32-bit range for edited save files.
std::int32_t StatForLevel(std::int32_t base, std::int32_t increase, std::int32_t level);
// Vertical "_BaseMap" offset of an enemy body: one palette band per level, levels from 9
// up share the last look.
float EnemyTextureOffsetY(std::int32_t level);

}  // namespace tz::quarn::game
