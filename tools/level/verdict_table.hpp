#pragma once
// The verdicts of `merge-squad level check` as a table for a person or as JSON for a tool.
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/level_verdict.hpp"

namespace tz::quarn::tools::level {

// "enemy 1x4 2x2; wall 2x1": how many hazards of each kind stand at each level.
std::string hazardsText(const LevelVerdict& v);
// "60x5 100x1": pickups by value.
std::string pickupsText(const LevelVerdict& v);

void writeVerdictTable(std::ostream& out, const std::vector<LevelVerdict>& verdicts);
nlohmann::json verdictJson(const LevelVerdict& v);

}  // namespace tz::quarn::tools::level
