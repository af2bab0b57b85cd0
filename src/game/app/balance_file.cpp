/*
 * Turns the text of a balance file into a Balance and back, refusing a bad file with a message
 * that names the faulty field. Tables of fields, each with its group, name, limits and a way to
 * reach its member, drive both directions; the ball tiers, being a pair, are handled by hand
 * beside them. Reading first checks that the groups hold known members only, then overwrites the
 * built-in values with those present, and stops at the first fault. Writing fills a fresh document
 * from the same tables. A separate calculation scales the time allowed for a run to its tuning.
 */
#include "game/app/balance_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/io/json_text.hpp"
#include "game/app/hazard_kinds.hpp"
#include "game/app/json_fields.hpp"
#include "platform/core/json.hpp"

namespace tz::quarn::game {

namespace {

using json = platform::Json;

// One field of the file: its group, its name, its range and where it lives.
struct IntField {
    const char* group;
    const char* name;
    // There is no upper limit per field: whole numbers share kMax.
    std::int32_t lo;
    // Returns the member itself, so one entry serves both to store a read value and to fetch the
    // one to write.
    std::int32_t& (*ref)(Balance&);
};

struct FloatField {
    const char* group;
    const char* name;
    float lo;
    float hi;
    float& (*ref)(Balance&);
};

constexpr std::int32_t kMax = BalanceLimits::kMaxWhole;

// The file's layout, field by field; reading and writing both walk these tables, so the
// two cannot drift apart.
const IntField kIntFields[] = {
    {"economy", "unit_price", 1, [](Balance& b) -> std::int32_t& { return b.economy.unitPrice; }},
    {"economy", "buy_button_minimum", 0, [](Balance& b) -> std::int32_t& { return b.economy.buyButtonMinimum; }},
    {"economy", "starting_money", 0, [](Balance& b) -> std::int32_t& { return b.economy.startingMoney; }},
    {"economy", "pickup_value", 0, [](Balance& b) -> std::int32_t& { return b.economy.pickupValue; }},
    {"economy", "stop_slot_reward", 0, [](Balance& b) -> std::int32_t& { return b.economy.stopSlotReward; }},
    {"unit", "base_health", 1, [](Balance& b) -> std::int32_t& { return b.unit.baseHealth; }},
    {"unit", "base_damage", 1, [](Balance& b) -> std::int32_t& { return b.unit.baseDamage; }},
    {"unit", "health_per_level", 0, [](Balance& b) -> std::int32_t& { return b.unit.healthIncrease; }},
    {"unit", "damage_per_level", 0, [](Balance& b) -> std::int32_t& { return b.unit.damageIncrease; }},
    {"hazard", "base_health", 1, [](Balance& b) -> std::int32_t& { return b.hazard.baseHealth; }},
    {"hazard", "base_damage", 0, [](Balance& b) -> std::int32_t& { return b.hazard.baseDamage; }},
    {"hazard", "health_per_level", 0, [](Balance& b) -> std::int32_t& { return b.hazard.healthIncrease; }},
    {"hazard", "damage_per_level", 0, [](Balance& b) -> std::int32_t& { return b.hazard.damageIncrease; }},
    {"hazard.late_raise", "after_level", 0, [](Balance& b) -> std::int32_t& { return b.hazard.lateRaiseAfter; }},
    {"hazard.late_raise", "every", 1, [](Balance& b) -> std::int32_t& { return b.hazard.lateRaiseEvery; }},
};

// What bringing down each kind of hazard earns, one field per row of the kinds table.
template <std::size_t... I>
std::vector<IntField> hazardRewardFields(std::index_sequence<I...>) {
    // Each row index is a template argument, not a captured variable, so the lambdas capture
    // nothing and still convert to the plain function pointer in IntField.
    return {IntField{"economy.hazard_reward", kHazardKinds[I].name, 0,
                     [](Balance& b) -> std::int32_t& { return b.economy.*kHazardKinds[I].reward; }}...};
}

// Every whole-number field in the file's order: the hazards' rewards follow the economy's own.
const std::vector<IntField>& intFields() {
    static const std::vector<IntField> all = [] {
        std::vector<IntField> out(std::begin(kIntFields), std::end(kIntFields));
        // The rewards go in before the first row of another group, so the economy rows must stay
        // together at the top of kIntFields. The string_view makes this compare the text and not
        // the pointers.
        const auto economyEnd = std::find_if(out.begin(), out.end(), [](const IntField& f) {
            return std::string_view(f.group) != "economy";
        });
        const std::vector<IntField> rewards = hazardRewardFields(std::make_index_sequence<kHazardKindCount>());
        out.insert(economyEnd, rewards.begin(), rewards.end());
        return out;
    }();
    return all;
}

const FloatField kFloatFields[] = {
    {"run", "seconds_per_unit", BalanceLimits::kMinSecondsPerUnit, BalanceLimits::kMaxSecondsPerUnit,
     [](Balance& b) -> float& { return b.run.secondsPerUnit; }},
    {"run", "step_back_distance", BalanceLimits::kMinDistance, BalanceLimits::kMaxDistance,
     [](Balance& b) -> float& { return b.run.stepBackDistance; }},
    {"run", "step_back_seconds", BalanceLimits::kMinStepBackSeconds, BalanceLimits::kMaxStepBackSeconds,
     [](Balance& b) -> float& { return b.run.stepBackSeconds; }},
};

constexpr const char* kBallTiers = "ball_tiers";

// The members a group may hold: its own fields and its subgroups.
std::vector<std::string> membersOf(const std::string& group) {
    std::vector<std::string> out;
    // Fields of one group each offer the same subgroup name, so repeats are dropped.
    auto add = [&](const std::string& name) {
        for (const auto& n : out) {
            if (n == name) return;
        }
        out.push_back(name);
    };
    // For the group "hazard", a field of "hazard" adds its own name and one of "hazard.late_raise"
    // adds "late_raise". For the root, "run" is added whole and "hazard.late_raise" is cut to
    // "hazard". The dot appended to the group keeps a group whose name merely begins with the same
    // letters from matching.
    auto consider = [&](const std::string& fieldGroup, const char* name) {
        if (fieldGroup == group) add(name);
        else if (group.empty() && fieldGroup.find('.') == std::string::npos) add(fieldGroup);
        else if (fieldGroup.rfind(group.empty() ? "" : group + ".", 0) == 0) {
            const std::string rest = group.empty() ? fieldGroup : fieldGroup.substr(group.size() + 1);
            add(rest.substr(0, rest.find('.')));
        }
    };
    for (const IntField& f : intFields()) consider(f.group, f.name);
    for (const FloatField& f : kFloatFields) consider(f.group, f.name);
    // The tiers are in neither table; without this line a file that sets them would be refused as
    // having an unknown member.
    if (group == "unit") add(kBallTiers);
    return out;
}

// Each check returns false once it has reported a fault, and its callers return at once, so the
// error describes the first fault found.
struct BalanceReader : JsonFields {
    // The object at `group` ("economy.hazard_reward"), or nothing when the file leaves it out.
    // A member that is there must be an object of known members only.
    bool groupAt(const json& root, const std::string& group, const json*& out) {
        // The empty group is the root itself. "economy.hazard_reward" takes two rounds: "economy"
        // is looked up in the root, then "hazard_reward" in what was found, while path grows
        // alongside to name the fault.
        out = &root;
        std::string path;
        std::size_t from = 0;
        while (from <= group.size() && !group.empty()) {
            const std::size_t dot = group.find('.', from);
            const std::string name = group.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            path = join(path, name);
            auto it = out->find(name);
            if (it == out->end()) {
                // Null together with true means left out, which is no fault; callers must test the
                // pointer before using it.
                out = nullptr;
                return true;
            }
            if (!object(*it, path)) return false;
            out = &*it;
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        return true;
    }

    bool known(const json& object, const std::string& group) {
        const std::string* unknown = unknownMember(object, membersOf(group));
        return !unknown || fail(join(group, *unknown), "is not a field of this object");
    }

    bool number(const json& v, const std::string& field, float lo, float hi, float& out) {
        const std::string rule = "must be a number from " + printedNumber(lo) + " to " + printedNumber(hi);
        if (!v.is_number()) return fail(field, rule);
        // The limit 0.05f is slightly above the double 0.05, so comparing the double would refuse
        // a file that writes exactly 0.05.
        const double d = v.get<double>();
        // Compared as the float that is kept, so that the stored value itself is in range.
        if (!std::isfinite(d) || static_cast<float>(d) < lo || static_cast<float>(d) > hi) return fail(field, rule);
        out = static_cast<float>(d);
        return true;
    }

    bool tiers(const json& v, const std::string& field, std::array<std::int32_t, 2>& out) {
        const char* rule = "must be two whole numbers [a, b] with 1 <= a <= b: the highest levels of ball 0 and ball 1";
        if (!v.is_array() || v.size() != 2) return fail(field, rule);
        // Filled aside and copied only when both numbers pass, so a refused pair leaves the
        // previous tiers whole.
        std::array<std::int32_t, 2> t{};
        for (std::size_t i = 0; i < 2; ++i) {
            if (!integer(v[i], at(field, i), 1, kMax, t[i])) return false;
        }
        // Equal tiers are allowed: with [3, 3] ball 0 goes up to level 3 and ball 2 starts at
        // level 4, leaving no level for ball 1.
        if (t[1] < t[0]) return fail(field, rule);
        out = t;
        return true;
    }

    static std::string printedNumber(float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
        return buf;
    }

    bool read(const json& root, Balance& out) {
        if (!object(root, "")) return false;
        // This pass must name every group the tables use. It vets their shape and members before a
        // value is read, which is why the later groupAt calls can ignore the result and look only
        // at the pointer.
        for (const char* group : {"", "economy", "economy.hazard_reward", "unit", "hazard", "hazard.late_raise", "run"}) {
            const json* g = nullptr;
            if (!groupAt(root, group, g)) return false;
            if (g && !known(*g, group)) return false;
        }
        for (const IntField& f : intFields()) {
            const json* g = nullptr;
            groupAt(root, f.group, g);
            if (!g) continue;
            auto it = g->find(f.name);
            // An absent field leaves the value already in out. A fault further on leaves out
            // partly overwritten, so it must be dropped when read fails.
            if (it != g->end() && !integer(*it, join(f.group, f.name), f.lo, kMax, f.ref(out))) return false;
        }
        for (const FloatField& f : kFloatFields) {
            const json* g = nullptr;
            groupAt(root, f.group, g);
            if (!g) continue;
            auto it = g->find(f.name);
            if (it != g->end() && !number(*it, join(f.group, f.name), f.lo, f.hi, f.ref(out))) return false;
        }
        const json* unit = nullptr;
        groupAt(root, "unit", unit);
        if (unit) {
            if (auto it = unit->find(kBallTiers); it != unit->end() && !tiers(*it, join("unit", kBallTiers), out.unit.ballTiers)) {
                return false;
            }
        }
        return true;
    }
};

// Walks the dotted name like groupAt, but creates the objects that are not there yet, so fields
// can be written in any order.
json& groupIn(json& root, const std::string& group) {
    json* at = &root;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = group.find('.', from);
        at = &(*at)[group.substr(from, dot == std::string::npos ? std::string::npos : dot - from)];
        if (dot == std::string::npos) return *at;
        from = dot + 1;
    }
}

}  // namespace

std::optional<Balance> parseBalance(const std::string& text, std::string& error) {
    std::optional<json> document = framework::io::parseJsonText(text, error);
    if (!document) {
        error = "(file): is not valid JSON: " + error;
        return std::nullopt;
    }
    // Starts as the built-in balance, which is what gives a left-out field its value.
    Balance out;
    // The inner braces fill the JsonFields base with the caller's error string, where the checks
    // put their message.
    BalanceReader reader{{error}};
    if (!reader.read(*document, out)) return std::nullopt;
    return out;
}

double botRunTimeout(const RunBalance& run) {
    constexpr double kBuiltInTimeout = 120.0;
    const RunBalance builtIn;
    // A bump costs its step back and the run forward over the same distance again.
    auto bump = [](const RunBalance& r) {
        return static_cast<double>(r.stepBackSeconds) + static_cast<double>(r.stepBackDistance) * r.secondsPerUnit;
    };
    // The larger of the two slowdowns counts, not their product, and the 1.0 keeps a faster run
    // from getting less than 120 seconds. The built-in bump costs 0.5 + 1 * 0.6 = 1.1 seconds; at
    // 1.2 seconds per unit it costs 1.7, about 1.55 times as much, but the run itself is 2 times
    // slower, so the limit is about 240.
    const double slower = std::max({1.0, static_cast<double>(run.secondsPerUnit) / builtIn.secondsPerUnit,
                                    bump(run) / bump(builtIn)});
    return kBuiltInTimeout * slower;
}

std::string balanceText(const Balance& balance) {
    // The table accessors need a Balance they could change, hence the copy.
    Balance b = balance;
    json root = json::object();
    for (const IntField& f : intFields()) groupIn(root, f.group)[f.name] = f.ref(b);
    groupIn(root, "unit")[kBallTiers] = {b.unit.ballTiers[0], b.unit.ballTiers[1]};
    // Floats go out as the shortest decimal that reads back as the same float.
    for (const FloatField& f : kFloatFields) {
        const float v = f.ref(b);
        double shortest = v;
        // Widening 0.6f to double gives about 0.6000000238; one digit prints "0.6", which reads
        // back as the same float, so 0.6 is written. Nine significant digits are enough for any
        // finite float, so the loop need not go further.
        for (int digits = 1; digits <= 9; ++digits) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
            shortest = std::strtod(buf, nullptr);
            if (static_cast<float>(shortest) == v) break;
        }
        groupIn(root, f.group)[f.name] = shortest;
    }
    return root.dump(2) + "\n";
}

}  // namespace tz::quarn::game
