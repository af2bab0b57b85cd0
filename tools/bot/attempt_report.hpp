#pragma once
// The bot's report: one row per attempt at a level as it happens, and a summary at the end,
// per level template, which is what the level designer tunes.
#include <iosfwd>
#include <string>
#include <vector>

namespace tz::quarn::tools::bot {

enum class AttemptResult { Win, Fail, Timeout, Stuck };
const char* resultName(AttemptResult r);

struct AttemptRow {
    int attempt = 0;         // counted from 1 over the whole session
    int level = 0;
    int levelTemplate = -1;  // -1: the state did not say
    std::vector<int> squad;  // levels at the start, front slot first
    AttemptResult result = AttemptResult::Stuck;
    int earned = 0;          // wallet at the panel minus wallet at the start of the run
    double runSeconds = 0;   // from the start button to the panel
};

// The results of a session's attempts, all that a session that keeps no rows can report.
struct AttemptCounts {
    int attempts = 0;
    int byResult[4] = {0, 0, 0, 0};  // indexed by AttemptResult
    void add(AttemptResult r);
};

struct SessionEnd {
    int firstLevel = 0;
    int lastLevel = 0;     // the level the game stands at when the bot stops
    int levelsAsked = 0;
    std::string reason;    // why the bot stopped
};

// "3,1,1": a squad's levels, front slot first; "-" for none.
std::string squadText(const std::vector<int>& levels);

void writeHeader(std::ostream& out);
void writeRow(std::ostream& out, const AttemptRow& row);
void writeSummary(std::ostream& out, const std::vector<AttemptRow>& rows, const SessionEnd& end);
// The summary's first lines only: the counts and where the session stopped.
void writeCountSummary(std::ostream& out, const AttemptCounts& counts, const SessionEnd& end);

}  // namespace tz::quarn::tools::bot
