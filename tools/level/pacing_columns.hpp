#pragma once
// The pacing of a verdict as `level check` shows it: three columns of the table and one
// object of the JSON, for the winning run of the smallest squad.
#include <string>

#include <nlohmann/json.hpp>

#include "level/run_pacing.hpp"

namespace tz::quarn::tools::level {

// The names of the three columns, and the line under the table's heading that says what
// they hold and which rule each keeps.
std::string pacingHeading();
std::string pacingLegend();
// The three cells of a run, each as wide as its heading; a figure that breaks its rule ends
// in '!'. Dashes when there is no winning run.
std::string pacingCells(const RunPacing* pacing);
// {"first_event":..,"longest_gap":..,"finish":..,"keeps_pace":..}; a figure the run never
// had is null.
nlohmann::json pacingJson(const RunPacing& pacing);

}  // namespace tz::quarn::tools::level
