/*
 * Turns verdicts into a text table for people and into JSON for programs. Both treat a refused
 * template apart, giving its reason in place of figures, and both still describe a valid template
 * that no squad won. Hazards and pickups come from sorted maps, so equal verdicts give the same
 * text.
 */
#include "level/verdict_table.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "bot/attempt_report.hpp"
#include "level/pacing_columns.hpp"

namespace tz::quarn::tools::level {

namespace {

// Text longer than the width is kept whole, not cut.
std::string padded(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

}  // namespace

// Kinds are parted by semicolons, levels by spaces: four hazards of kind a at level 1, two at
// level 3 and one of kind b at level 2 give "a 1x4 3x2; b 2x1".
std::string hazardsText(const LevelVerdict& v) {
    std::string out;
    for (const auto& [kind, byLevel] : v.hazards) {
        if (!out.empty()) out += "; ";
        out += kind;
        for (const auto& [level, count] : byLevel) {
            out += ' ';
            out += std::to_string(level);
            out += 'x';
            out += std::to_string(count);
        }
    }
    return out.empty() ? "-" : out;
}

std::string pickupsText(const LevelVerdict& v) {
    std::string out;
    for (const auto& [value, count] : v.pickups) {
        if (!out.empty()) out += ' ';
        out += std::to_string(value);
        out += 'x';
        out += std::to_string(count);
    }
    return out.empty() ? "-" : out;
}

void writeVerdictTable(std::ostream& out, const std::vector<LevelVerdict>& verdicts) {
    // The length of the heading "template", which the column needs even when file names are
    // shorter.
    std::size_t fileWidth = 8;
    for (const LevelVerdict& v : verdicts) fileWidth = std::max(fileWidth, v.file.size());
    out << padded("template", fileWidth)
        << "  verdict  squad              bought  run_s  earned  perfect  tries  " << pacingHeading()
        << "  hazards (kind level x count)  /  pickups (value x count)\n";
    for (const LevelVerdict& v : verdicts) {
        out << padded(v.file, fileWidth) << "  ";
        if (!v.valid()) {
            // The reason runs on freely to the end of the line, as no further columns follow.
            out << "refused  " << v.refusal << '\n';
            continue;
        }
        if (v.smallest) {
            const SmallestSquad& s = *v.smallest;
            char buf[160];
            // The widths repeat those of the heading, and the unwon row below uses the same ones;
            // change them together or the columns drift apart. The casts fit %lld on platforms
            // where the 64-bit type is another one.
            std::snprintf(buf, sizeof buf, "wins     %-17s  %6lld  %5s  %6d  %7lld  %5d  ", bot::squadText(s.levels).c_str(),
                          static_cast<long long>(s.bought), seconds(s.runSeconds).c_str(), s.earned,
                          static_cast<long long>(v.perfectMoney), v.attempts);
            out << buf << pacingCells(&s.pacing) << "  ";
        } else {
            char buf[160];
            std::snprintf(buf, sizeof buf, "unwon    %-17s  %6s  %5s  %6s  %7lld  %5d  ", "(none on the board)", "-",
                          "-", "-", static_cast<long long>(v.perfectMoney), v.attempts);
            out << buf << pacingCells(nullptr) << "  ";
        }
        out << hazardsText(v) << "  /  " << pickupsText(v) << '\n';
    }
}

// A refused template gets just its file, level, validity and refusal, so readers should look at
// "valid" before the other keys.
nlohmann::json verdictJson(const LevelVerdict& v) {
    nlohmann::json j;
    j["file"] = v.file;
    j["level"] = v.level;
    j["valid"] = v.valid();
    if (!v.valid()) {
        j["refusal"] = v.refusal;
        return j;
    }
    // Made an object at once, so a level without hazards gives {} and not null.
    nlohmann::json hazards = nlohmann::json::object();
    for (const auto& [kind, byLevel] : v.hazards) {
        // JSON keys are strings, so levels are converted: {"a": {"1": 4, "3": 2}}. The inner
        // object comes into being with its first entry.
        for (const auto& [level, count] : byLevel) hazards[kind][std::to_string(level)] = count;
    }
    j["hazards"] = hazards;
    nlohmann::json pickups = nlohmann::json::object();
    for (const auto& [value, count] : v.pickups) pickups[std::to_string(value)] = count;
    j["pickups"] = pickups;
    j["perfect_money"] = v.perfectMoney;
    j["attempts"] = v.attempts;
    if (v.smallest) {
        j["smallest_squad"] = {{"bought", v.smallest->bought},
                               {"levels", v.smallest->levels},
                               {"earned", v.smallest->earned},
                               {"run_seconds", v.smallest->runSeconds},
                               {"pacing", pacingJson(v.smallest->pacing)}};
    } else {
        // The key stays present with null, so "no squad won" can be told from a refused template,
        // which lacks it.
        j["smallest_squad"] = nullptr;
    }
    return j;
}

}  // namespace tz::quarn::tools::level
