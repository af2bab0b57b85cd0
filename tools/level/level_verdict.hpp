#pragma once
// What a level designer wants to know of a template before playing it: whether the game
// takes it, what it holds, what a perfect run earns and the smallest squad that wins it,
// as the bot finds by playing it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/app/balance.hpp"
#include "game/level/level_template.hpp"
#include "level/run_pacing.hpp"

namespace tz::quarn::tools::level {

// The smallest squad that won, and how its winning run went.
struct SmallestSquad {
    std::int64_t bought = 0;  // units bought, merged as far as they go
    std::vector<int> levels;  // the squad on the board, front slot first
    int earned = 0;           // what its winning run earned
    double runSeconds = 0;    // from the start button to the success panel
    RunPacing pacing;         // how that run kept moving
};

struct LevelVerdict {
    std::string file;
    int level = 1;             // the level number the template was played as
    std::string refusal;       // empty: the game takes the template
    // How many hazards of each kind stand at each level (as played), and pickups by value.
    std::map<std::string, std::map<int, int>> hazards;
    std::map<int, int> pickups;
    std::int64_t perfectMoney = 0;
    std::optional<SmallestSquad> smallest;  // none: no squad the board holds wins
    int attempts = 0;                       // runs the bot played to find it
    bool valid() const { return refusal.empty(); }
    bool passes() const { return valid() && smallest.has_value(); }
};

// The money of a run that collects every pickup, brings down every hazard and fills every
// stop slot (as many as the board has units).
std::int64_t perfectRunMoney(const game::LevelTemplate& level, const game::Balance& balance);

// The verdict of a template that the game takes, played as level `levelNumber`. The search
// doubles the units bought until a squad wins, then tries every number of the gap to the
// last squad that lost, in order (a gap above 128 numbers is halved instead, which takes for
// granted that more units do no worse there).
LevelVerdict judgeTemplate(const game::LevelTemplate& level, const game::Balance& balance, int levelNumber);

// The template in the file `path`, or nothing with the refusal ("<field>: <reason>").
std::optional<game::LevelTemplate> readTemplateFile(const std::string& path, std::string& refusal);

// Verdicts of every file, in order, each judged on a thread of its own (up to `threads`
// at once).
std::vector<LevelVerdict> judgeFiles(const std::vector<std::string>& files, const game::Balance& balance,
                                     int levelNumber, unsigned threads);

// Judged as at `levelNumber`: one verdict a template, side by side on up to `threads`.
std::vector<LevelVerdict> judgeTemplates(const std::vector<std::pair<std::string, game::LevelTemplate>>& templates,
                                         const game::Balance& balance, const std::vector<int>& levelNumbers,
                                         unsigned threads);

}  // namespace tz::quarn::tools::level
