#pragma once
// The colour bands that bodies take their look from: one band per level, picked by the
// vertical offset of the material's "_BaseMap".
namespace tz::quarn::game::palettes {

// The looks of the squad's levels, lightest first, and the hazards' looks.
inline constexpr const char* kSquad = "SquadPalette";
inline constexpr const char* kEnemy = "EnemyPalette";

void registerPalettes();

}  // namespace tz::quarn::game::palettes
