/*
 * Feeds one byte string to the template reader and then to the index reader, and returns the first
 * broken property as a sentence, or an empty string. Refusing the input is a valid outcome, in
 * which case only the message is checked. An accepted template is walked field by field, and the
 * index reader gets its turn only if the template half found nothing.
 */
#pragma once
// What must hold for any text handed to the level template reader: a refusal names the
// field, and an accepted template keeps every rule the level code relies on.
#include <cmath>
#include <string>
#include <string_view>

#include "game/level/level_template.hpp"

namespace tz::quarn::fuzz {

namespace detail {

inline bool finite(const platform::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// NaN fails these comparisons but infinity passes them, so callers test finite as well.
inline bool positive(const platform::Vec3& v) { return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f; }

// Stops at the first broken rule and names it. Sizes and counts exactly at a limit pass.
inline std::string checkTemplate(const game::LevelTemplate& t) {
    using game::HazardKind;
    using Limits = game::LevelTemplateLimits;
    if (!std::isfinite(t.trackLength) || t.trackLength <= 0.0f) return "an accepted track length is not above 0";
    if (t.hazards.size() > Limits::kHazards || t.pickups.size() > Limits::kPickups) return "an accepted template holds too much";
    if (t.levelEnd.rows.size() > Limits::kStopRows) return "an accepted level end has too many rows";
    for (const game::HazardSpec& h : t.hazards) {
        if (h.level < 1) return "an accepted hazard has a level below 1";
        if (!finite(h.position) || !finite(h.size) || !positive(h.size)) return "an accepted hazard box is not finite and solid";
        if (h.fallenPiece && h.kind != HazardKind::Obstacle) return "a hazard other than an obstacle leaves a piece";
        // fmax skips a NaN operand, so this relies on the finite test above.
        if (std::fmax(h.size.x, std::fmax(h.size.y, h.size.z)) > Limits::kHazardSide) return "an accepted hazard is too large";
    }
    for (const game::PickupSpec& p : t.pickups) {
        // A pickup without a value counts as 0 here and passes.
        if (p.value.value_or(0) < 0 || !finite(p.position)) return "an accepted pickup has a negative value or a bad position";
    }
    const game::LevelEndSpec& end = t.levelEnd;
    for (const game::VolumeSpec* v : {&end.finishLine, &end.celebration}) {
        if (!finite(v->position) || !finite(v->size) || !positive(v->size)) return "an accepted level-end volume is not finite and solid";
    }
    // Positions are box centres: a line at z 60 with depth 4 spans 58 to 62, so its stop slots
    // must lie beyond 62 and before 100.
    const float finishBack = end.finishLine.position.z + end.finishLine.size.z * 0.5f;
    if (end.finishLine.position.z - end.finishLine.size.z * 0.5f >= 100.0f) return "an accepted finish line begins beyond the run's end";
    for (const game::StopRowSpec& row : end.rows) {
        // A level end without rows passes, but a row that is present needs at least one slot.
        if (row.slots.empty() || row.slots.size() > Limits::kSlotsPerRow) return "an accepted stop row has no slot or too many";
        for (const platform::Vec3& s : row.slots) {
            if (!finite(s) || s.z <= finishBack || s.z >= 100.0f) return "an accepted stop slot lies outside the level end";
        }
    }
    return {};
}

}  // namespace detail

// Empty when every property holds, else what broke. The same bytes go to both readers of
// the folder: the template files and their index.
inline std::string checkLevelTemplate(std::string_view bytes) {
    const std::string text(bytes);
    std::string error;
    auto parsed = game::parseLevelTemplate(text, error);
    if (!parsed) {
        if (error.find(": ") == std::string::npos) return "a refused template does not name the field: " + error;
        // rfind with position 0 is a prefix test, so only JSON syntax refusals must give a line.
        if (error.rfind("(file): is not valid JSON", 0) == 0 && error.find(": line ") == std::string::npos) {
            return "a text that is not JSON is refused without its line and column: " + error;
        }
    } else if (std::string problem = detail::checkTemplate(*parsed); !problem.empty()) {
        return problem;
    }
    // A separate string, so that a message left by the template reader cannot hide a missing one
    // here.
    std::string indexError;
    auto index = game::parseLevelTemplateIndex(text, indexError);
    if (!index) {
        if (indexError.empty()) return "a refused template index carries no reason";
    } else {
        // An index that lists no files passes.
        for (const std::string& file : *index) {
            if (file.empty()) return "an accepted template index names an empty file";
        }
    }
    return {};
}

}  // namespace tz::quarn::fuzz
