#pragma once
// The level played when the asset folder offers none: the level list is missing, lists no
// file, or every file it lists is refused. It is compiled in, so that a run always has a
// level end to reach and both panels can open, whatever happened to the files.
#include "game/level/level_template.hpp"

namespace tz::quarn::game {

// Its name, in place of a file, in messages and tools.
inline constexpr const char* kBuiltInLevelName = "(built-in level)";

// A short track with a wall across every lane, two pickups and a stop row per lane.
const LevelTemplate& builtInLevelTemplate();

}  // namespace tz::quarn::game
