/*
 * Turns the bot's attempts into fixed-width text: a header, one flushed row per attempt, and a
 * closing summary. writeSummary rebuilds its tallies from the rows, by level and by template,
 * while writeCountSummary works from counts kept elsewhere; both print their first lines through
 * writeCountLines. Columns go through printed(), whose buffer has a fixed size, so text of open
 * length, such as the squad or the stop reason, is streamed directly.
 */
#include "bot/attempt_report.hpp"

#include <cstdio>
#include <map>
#include <ostream>

namespace tz::quarn::tools::bot {

namespace {

// snprintf into a string: the report must not depend on stream state or locale facets.
template <typename... Args>
std::string printed(const char* format, Args... args) {
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, format, args...);
    if (n < 0) return {};
    // snprintf returns the length the full text needs, not what it stored. A text of 300
    // characters is cut to the 255 that fit before the terminator.
    return std::string(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

std::string templateText(int t) { return t < 0 ? "-" : std::to_string(t); }

// What one level took over all its attempts. The template is that of the level's latest row.
struct LevelTally {
    int levelTemplate = -1;
    int attempts = 0;
    bool won = false;
};

struct TemplateTally {
    int levels = 0;
    int firstTry = 0;
    int attempts = 0;
    int wins = 0;
    int fails = 0;
    int timeouts = 0;
    long long earned = 0;
    int ended = 0;  // attempts that reached a panel
    // Summed over the same attempts as `ended`, so timeouts do not stretch the average.
    double runSeconds = 0;
};

}  // namespace

std::string squadText(const std::vector<int>& levels) {
    std::string s;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(levels[i]);
    }
    return s.empty() ? "-" : s;
}

// Stuck leaves the switch and shares the final return, which also covers a value outside the enum.
// With no default, compilers can warn about a new enumerator.
const char* resultName(AttemptResult r) {
    switch (r) {
    case AttemptResult::Win: return "win";
    case AttemptResult::Fail: return "fail";
    case AttemptResult::Timeout: return "timeout";
    case AttemptResult::Stuck: break;
    }
    return "stuck";
}

void AttemptCounts::add(AttemptResult r) {
    ++attempts;
    // Relies on the enum running from Win = 0 to Stuck = 3. A new result needs a larger array and
    // a place in writeCountLines.
    ++byResult[static_cast<int>(r)];
}

namespace {
void writeCountLines(std::ostream& out, const AttemptCounts& c, const SessionEnd& end) {
    out << printed("attempts %d  wins %d  fails %d  timeouts %d  stuck %d\n", c.attempts, c.byResult[0],
                   c.byResult[1], c.byResult[2], c.byResult[3]);
    // Levels won is the difference of the two numbers, since a win moves the game on by one: 5 ->
    // 8 prints "won 3".
    out << printed("levels %d -> %d  won %d of %d asked  stopped: ", end.firstLevel, end.lastLevel,
                   end.lastLevel - end.firstLevel, end.levelsAsked)
        << end.reason << '\n';
}
}  // namespace

void writeCountSummary(std::ostream& out, const AttemptCounts& counts, const SessionEnd& end) {
    out << "summary\n";
    writeCountLines(out, counts, end);
    out << std::flush;
}

void writeHeader(std::ostream& out) {
    out << "attempt  level  template  result    earned   run_s  squad\n";
}

// The widths match the titles in writeHeader and have to change with them. Flushing each row keeps
// the finished attempts readable if the session is cut short.
void writeRow(std::ostream& out, const AttemptRow& row) {
    out << printed("%7d  %5d  %8s  %-7s  %7d  %6.2f  ", row.attempt, row.level, templateText(row.levelTemplate).c_str(),
                   resultName(row.result), row.earned, row.runSeconds)
        << squadText(row.squad) << '\n'
        << std::flush;
}

void writeSummary(std::ostream& out, const std::vector<AttemptRow>& rows, const SessionEnd& end) {
    AttemptCounts counts;
    std::map<int, LevelTally> levels;
    for (const AttemptRow& r : rows) {
        counts.add(r.result);
        LevelTally& l = levels[r.level];
        l.levelTemplate = r.levelTemplate;
        ++l.attempts;
        l.won = l.won || r.result == AttemptResult::Win;
    }
    std::map<int, TemplateTally> templates;
    for (const AttemptRow& r : rows) {
        TemplateTally& t = templates[r.levelTemplate];
        // Stuck attempts are counted here but have no column of their own, so wins, fails and
        // timeouts can add up to less than attempts.
        ++t.attempts;
        t.earned += r.earned;
        if (r.result == AttemptResult::Win) ++t.wins;
        if (r.result == AttemptResult::Fail) ++t.fails;
        if (r.result == AttemptResult::Timeout) ++t.timeouts;
        if (r.result == AttemptResult::Win || r.result == AttemptResult::Fail) {
            ++t.ended;
            t.runSeconds += r.runSeconds;
        }
    }
    int firstTry = 0;
    std::string retried;
    for (const auto& [level, l] : levels) {
        // The entry already exists, because the template came from a row counted in the loop
        // above. A level counts once, under its latest template.
        TemplateTally& t = templates[l.levelTemplate];
        ++t.levels;
        if (l.won && l.attempts == 1) {
            ++firstTry;
            ++t.firstTry;
            continue;
        }
        if (!retried.empty()) retried += ", ";
        // Level 7 won on the third go reads "7 (3 attempts)"; level 9 tried once without a win
        // reads "9 (not won, 1 attempt)".
        retried += std::to_string(level) + (l.won ? " (" : " (not won, ") + std::to_string(l.attempts) +
                   (l.attempts == 1 ? " attempt)" : " attempts)");
    }

    out << "summary\n";
    writeCountLines(out, counts, end);
    out << printed("first-try wins %d of %zu levels", firstTry, levels.size());
    if (!retried.empty()) out << "  retried: " << retried;
    out << '\n';
    out << "template  levels  first_try  attempts  wins  fails  timeouts  avg_earned  avg_run_s\n";
    for (const auto& [id, t] : templates) {
        double avgEarned = t.attempts ? static_cast<double>(t.earned) / t.attempts : 0.0;
        // Runs of 10 and 14 seconds plus a timeout average 12.00. A template whose attempts never
        // reached a panel prints 0.00 instead of dividing by zero.
        double avgRun = t.ended ? t.runSeconds / t.ended : 0.0;
        out << printed("%8s  %6d  %9d  %8d  %4d  %5d  %8d  %10.1f  %9.2f\n", templateText(id).c_str(), t.levels,
                       t.firstTry, t.attempts, t.wins, t.fails, t.timeouts, avgEarned, avgRun);
    }
    out << std::flush;
}

}  // namespace tz::quarn::tools::bot
