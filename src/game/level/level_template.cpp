/*
 * Turns the text of a level template, and of the index that lists the templates, into plain
 * structs, refusing text that breaks a rule. Reader descends as the JSON nests, from level() to
 * hazard(), pickup() and levelEnd() and from there to vec3() and number(), carrying the field's
 * path along so that a message can name the exact entry. A step that finds a fault returns false
 * and its callers return at once. Hazards are also summed in a LevelTemplateCost, since many legal
 * boxes can be too much together. A refused text gives nothing, not a half-filled template.
 */
#include "game/level/level_template.hpp"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "framework/io/json_text.hpp"
#include "game/app/json_fields.hpp"
#include "platform/core/json.hpp"

namespace tz::quarn::game {

namespace {

using json = platform::Json;

// The end of every run: content at or beyond it is never reached.
constexpr float kRunEndZ = 100.0f;

// "\"enemy\", \"obstacle\" or \"wall\"": the kinds a template may name.
std::string kindNames() {
    std::string out;
    for (std::size_t i = 0; i < std::size(kHazardKinds); ++i) {
        // Joins the last name with " or " and the earlier ones with commas: of three names the
        // second gets ", " and the third " or ". A single name gets no separator.
        if (i > 0) out += i + 1 == std::size(kHazardKinds) ? " or " : ", ";
        out += std::string("\"") + kHazardKinds[i].name + "\"";
    }
    return out;
}

// Reading stops at the first fault; `error` holds "<field>: <reason>".
struct Reader : JsonFields {
    bool number(const json& v, const std::string& field, float& out) {
        if (!v.is_number()) return fail(field, "must be a number");
        const double d = v.get<double>();
        // Checked as a double before narrowing, so the cast to float cannot overflow. Exactly one
        // million, of either sign, still passes.
        if (!std::isfinite(d) || std::fabs(d) > 1.0e6) return fail(field, "must be a finite number");
        out = static_cast<float>(d);
        return true;
    }

    bool vec3(const json& v, const std::string& field, platform::Vec3& out) {
        if (!v.is_array() || v.size() != 3) return fail(field, "must be an array of three numbers [x, y, z]");
        // Components are written as they are read, so a fault in the third leaves the first two
        // changed; callers must drop `out` when this returns false.
        for (std::size_t i = 0; i < 3; ++i) {
            if (!number(v[i], at(field, i), out[static_cast<int>(i)])) return false;
        }
        return true;
    }

    bool size(const json& v, const std::string& field, platform::Vec3& out) {
        if (!vec3(v, field, out)) return false;
        // Zero is refused as well as negatives. The message names the whole field, not the side at
        // fault.
        if (out.x <= 0.0f || out.y <= 0.0f || out.z <= 0.0f) return fail(field, "every side must be above 0");
        return true;
    }

    // An array of at most `limit` entries.
    bool list(const json& v, const std::string& field, std::size_t limit, const char* what) {
        if (!v.is_array()) return fail(field, std::string("must be an array of ") + what);
        // The limit itself is allowed: with a limit of 500, 500 entries pass and 501 do not.
        // Callers test this before they read an entry, so an oversized array is refused without
        // walking it.
        if (v.size() > limit) {
            return fail(field, "holds " + std::to_string(v.size()) + " " + what + ", more than the " +
                                   std::to_string(limit) + " a template may have");
        }
        return true;
    }

    bool volume(const json& v, const std::string& field, VolumeSpec& out) {
        if (!object(v, field) || !onlyKnown(v, field, {"position", "size"})) return false;
        const json* pos = member(v, field, "position");
        const json* sz = member(v, field, "size");
        // Both pointers are tested before either is dereferenced; position and size are both
        // required here, unlike a hazard's size.
        return pos && sz && vec3(*pos, join(field, "position"), out.position) && size(*sz, join(field, "size"), out.size);
    }

    bool hazard(const json& v, const std::string& field, HazardSpec& out) {
        if (!object(v, field) || !onlyKnown(v, field, {"kind", "level", "position", "size", "fallen_piece"})) return false;
        const json* kind = member(v, field, "kind");
        if (!kind) return false;
        // A kind that is not a string ends in the same null row as an unknown name, so both get
        // the message that lists the valid kinds.
        const HazardKindRow* row = kind->is_string() ? findHazardKind(kind->get<std::string>()) : nullptr;
        if (!row) return fail(join(field, "kind"), "must be " + kindNames());
        out.kind = row->kind;
        // The kind's own box is the default, so the kind has to be read before the optional
        // "size", which replaces all three sides at once.
        out.size = {row->width, row->height, row->depth};
        const json* level = member(v, field, "level");
        const json* pos = member(v, field, "position");
        if (!level || !integer(*level, join(field, "level"), 1, out.level)) return false;
        if (!pos || !vec3(*pos, join(field, "position"), out.position)) return false;
        if (auto it = v.find("size"); it != v.end() && !size(*it, join(field, "size"), out.size)) return false;
        constexpr float kSide = LevelTemplateLimits::kHazardSide;
        // Runs after both sources of the size, so a box from the kind table is held to the same
        // bound as an authored one. A side of exactly 20 passes.
        if (out.size.x > kSide || out.size.y > kSide || out.size.z > kSide) {
            return fail(join(field, "size"), "every side must be at most " + std::to_string(static_cast<int>(kSide)));
        }
        if (auto it = v.find("fallen_piece"); it != v.end()) {
            if (!it->is_boolean()) return fail(join(field, "fallen_piece"), "must be true or false");
            out.fallenPiece = it->get<bool>();
            // Only true is refused for the other kinds; an explicit false is accepted for every
            // kind.
            if (out.fallenPiece && !row->mayLeavePiece) {
                return fail(join(field, "fallen_piece"), "only an obstacle leaves a fallen piece");
            }
        }
        return true;
    }

    bool pickup(const json& v, const std::string& field, PickupSpec& out) {
        if (!object(v, field) || !onlyKnown(v, field, {"position", "value"})) return false;
        const json* pos = member(v, field, "position");
        if (!pos || !vec3(*pos, join(field, "position"), out.position)) return false;
        // Without this key `out.value` stays empty, which is not the same as an authored 0: empty
        // means that the balance decides.
        if (auto it = v.find("value"); it != v.end()) {
            std::int32_t value = 0;
            if (!integer(*it, join(field, "value"), 0, value)) return false;
            out.value = value;
        }
        return true;
    }

    bool levelEnd(const json& v, const std::string& field, LevelEndSpec& out) {
        if (!object(v, field) || !onlyKnown(v, field, {"finish_line", "rows", "celebration"})) return false;
        const json* finish = member(v, field, "finish_line");
        if (!finish || !volume(*finish, join(field, "finish_line"), out.finishLine)) return false;
        const json* celebrate = member(v, field, "celebration");
        if (!celebrate || !volume(*celebrate, join(field, "celebration"), out.celebration)) return false;
        const json* rows = member(v, field, "rows");
        if (!rows) return false;
        const std::string rowsField = join(field, "rows");
        // An empty array of rows passes, so a level may end without stop rows, but a row that is
        // present must hold a slot.
        if (!list(*rows, rowsField, LevelTemplateLimits::kStopRows, "rows")) return false;
        // The position is the middle of the box, so half the depth lies on either side. A finish
        // at z = 90 with depth 4 spans 88 to 92: a slot at 92 is refused, one at 92.5 passes and
        // one at 100 is refused again.
        const float finishFront = out.finishLine.position.z - out.finishLine.size.z * 0.5f;
        const float finishBack = out.finishLine.position.z + out.finishLine.size.z * 0.5f;
        // A unit whose run has ended never reaches a later trigger: the finish comes first.
        if (finishFront >= kRunEndZ) return fail(join(field, "finish_line.position"), "must lie before z = 100");
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const json& row = (*rows)[r];
            const std::string rowField = at(rowsField, r);
            if (!object(row, rowField) || !onlyKnown(row, rowField, {"slots"})) return false;
            const json* slots = member(row, rowField, "slots");
            if (!slots) return false;
            const std::string slotsField = join(rowField, "slots");
            // list() lets an empty array through, so emptiness is refused here first.
            if (!slots->is_array() || slots->empty()) return fail(slotsField, "a row needs at least one stop slot");
            if (!list(*slots, slotsField, LevelTemplateLimits::kSlotsPerRow, "stop slots")) return false;
            // Filled apart and moved into `out` only once all its slots have passed.
            StopRowSpec authored;
            for (std::size_t s = 0; s < slots->size(); ++s) {
                platform::Vec3 p;
                if (!vec3((*slots)[s], at(slotsField, s), p)) return false;
                if (p.z <= finishBack) return fail(at(slotsField, s), "must lie beyond the finish line");
                if (p.z >= kRunEndZ) return fail(at(slotsField, s), "must lie before z = 100");
                authored.slots.push_back(p);
            }
            out.rows.push_back(std::move(authored));
        }
        return true;
    }

    bool level(const json& v, LevelTemplate& out) {
        if (!object(v, "") || !onlyKnown(v, "", {"track_length", "hazards", "pickups", "level_end"})) return false;
        // Track length, hazards and pickups are optional and keep the struct's defaults (100 and
        // empty lists); level_end alone is required.
        if (auto it = v.find("track_length"); it != v.end()) {
            if (!number(*it, "track_length", out.trackLength)) return false;
            if (out.trackLength <= 0.0f) return fail("track_length", "must be above 0");
        }
        if (auto it = v.find("hazards"); it != v.end()) {
            if (!list(*it, "hazards", LevelTemplateLimits::kHazards, "hazards")) return false;
            // One running total for the whole list, so the hazard named in the message is the one
            // that crossed the limit, not necessarily the largest.
            LevelTemplateCost cost;
            for (std::size_t i = 0; i < it->size(); ++i) {
                HazardSpec h;
                if (!hazard((*it)[i], at("hazards", i), h)) return false;
                out.hazards.push_back(h);
                if (std::string over = cost.add(h); !over.empty()) return fail(join(at("hazards", i), "size"), over);
            }
        }
        if (auto it = v.find("pickups"); it != v.end()) {
            if (!list(*it, "pickups", LevelTemplateLimits::kPickups, "pickups")) return false;
            for (std::size_t i = 0; i < it->size(); ++i) {
                PickupSpec p;
                if (!pickup((*it)[i], at("pickups", i), p)) return false;
                out.pickups.push_back(p);
            }
        }
        const json* end = member(v, "", "level_end");
        return end && levelEnd(*end, "level_end", out.levelEnd);
    }
};

}  // namespace

// The hazard stays counted even when a reason is returned, so the totals are of no use for going
// on after a refusal. Reaching a limit exactly is allowed: two walls of 20 x 10 make a face of 400
// and pass, a third brings it to 600 and is refused. Walls count towards both totals, other kinds
// only towards the volume.
std::string LevelTemplateCost::add(const HazardSpec& hazard) {
    const double face = static_cast<double>(hazard.size.x) * hazard.size.y;
    colliderVolume += face * hazard.size.z;
    if (hazard.kind == HazardKind::Wall) wallFace += face;
    // Rounded up so that a total just over the limit does not print as the limit: 400.2 shows as
    // 401, not 400.
    auto printed = [](double v) { return std::to_string(static_cast<long long>(std::ceil(v))); };
    if (wallFace > LevelTemplateLimits::kWallFace) {
        return "brings the walls' faces to " + printed(wallFace) + " square units, more than the " +
               printed(LevelTemplateLimits::kWallFace) + " a template may hold (every wall is built brick by brick)";
    }
    if (colliderVolume > LevelTemplateLimits::kColliderVolume) {
        return "brings the hazards' solid boxes to " + printed(colliderVolume) + " cubic units, more than the " +
               printed(LevelTemplateLimits::kColliderVolume) + " a template may hold";
    }
    return {};
}

// The template's `name` is left empty, because the text does not tell which file it came from.
std::optional<LevelTemplate> parseLevelTemplate(const std::string& text, std::string& error) {
    std::optional<json> document = framework::io::parseJsonText(text, error);
    if (!document) {
        // The parser's own reason is already in `error` and is kept as the end of the new message.
        error = "(file): is not valid JSON: " + error;
        return std::nullopt;
    }
    LevelTemplate out;
    Reader reader{{error}};
    if (!reader.level(*document, out)) return std::nullopt;
    return out;
}

// An index with an empty array is valid and gives an empty list, which callers must tell apart
// from nothing. Order and duplicates are kept as written.
std::optional<std::vector<std::string>> parseLevelTemplateIndex(const std::string& text, std::string& error) {
    std::optional<json> parsed = framework::io::parseJsonText(text, error);
    if (!parsed) {
        error = "(file): is not valid JSON: " + error;
        return std::nullopt;
    }
    const json& document = *parsed;
    // A document that is not an object is mapped to end(), so find() is not called on it and it
    // shares the message for a missing list.
    auto it = document.is_object() ? document.find("templates") : document.end();
    if (it == document.end() || !it->is_array()) {
        error = "templates: must be an array of file names";
        return std::nullopt;
    }
    if (it->size() > LevelTemplateLimits::kTemplates) {
        error = "templates: lists " + std::to_string(it->size()) + " files, more than the " +
                std::to_string(LevelTemplateLimits::kTemplates) + " the game reads";
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& f = (*it)[i];
        if (!f.is_string() || f.get<std::string>().empty()) {
            error = "templates[" + std::to_string(i) + "]: must be a file name";
            return std::nullopt;
        }
        files.push_back(f.get<std::string>());
    }
    return files;
}

}  // namespace tz::quarn::game
