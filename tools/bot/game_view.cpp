/*
 * Turns the driver's answer lines into values the bot can play by, and refuses what it cannot read
 * instead of throwing. A line is first parsed and checked for its ok flag, and the resulting
 * object is then read field by field into a GameView. Small typed getters return nothing on a
 * missing or mistyped field, and a reader notes the first such name while reading goes on. One
 * check at the end decides whether the view is handed out, so a partly read view does not reach
 * the caller.
 */
#include "bot/game_view.hpp"

#include <climits>

namespace tz::quarn::tools::bot {

namespace {

// The pointer refers into the given object and is valid just as long as that object lives and is
// not changed. A value that is no object counts as having no members.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A number written with a fraction, even 3.0, is not accepted as an integer.
std::optional<int> intMember(const Json& object, const char* key) {
    const Json* v = member(object, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    // Unsigned values are compared in their own type, since a huge one read as signed could turn
    // negative and pass the range check. For example, 3000000000 exceeds 2147483647 and gives
    // nothing.
    if (v->is_number_unsigned()) {
        auto u = v->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    auto s = v->get<long long>();
    if (s < INT_MIN || s > INT_MAX) return std::nullopt;
    return static_cast<int>(s);
}

std::optional<bool> boolMember(const Json& object, const char* key) {
    const Json* v = member(object, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

// Collects the name of the first field that could not be read, so one check at the end
// reports it.
class Reader {
public:
    // Empty as long as every field asked for could be read.
    std::string missing;

    // The prefix and key make the reported name, such as "slots[]." and "id" for slots[].id. The 0
    // returned on failure lets reading continue.
    int integer(const Json& object, const char* key, const std::string& where) {
        auto v = intMember(object, key);
        if (!v) note(where + key);
        return v.value_or(0);
    }
    bool flag(const Json& object, const char* key, const std::string& where) {
        auto v = boolMember(object, key);
        if (!v) note(where + key);
        return v.value_or(false);
    }
    // An absent optional button stays invisible and so does not react. One that is present must
    // have both flags readable, required or not.
    ButtonView button(const Json& buttons, const char* name, bool required) {
        ButtonView b;
        const Json* j = member(buttons, name);
        if (!j) {
            if (required) note(std::string("buttons.") + name);
            return b;
        }
        std::string where = std::string("buttons.") + name + ".";
        b.visible = flag(*j, "visible", where);
        b.interactable = flag(*j, "interactable", where);
        return b;
    }

    void note(const std::string& name) {
        if (missing.empty()) missing = name;
    }
};

}  // namespace

bool GameView::hasFreeSlot() const {
    for (const SlotView& s : slots) {
        if (!s.full) return true;
    }
    return false;
}

// Keeps the order of the slots, so the front slot comes first just when the state lists it first.
std::vector<int> GameView::squadLevels() const {
    std::vector<int> levels;
    for (const SlotView& s : slots) {
        if (s.full) levels.push_back(s.level);
    }
    return levels;
}

std::optional<Json> parseAnswer(const std::string& line, std::string& error) {
    // With exceptions switched off, malformed text yields a discarded value, which is tested next.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the driver answered with something that is not a JSON object: " + line;
        return std::nullopt;
    }
    auto ok = boolMember(j, "ok");
    if (!ok) {
        error = "the driver's answer has no \"ok\" field: " + line;
        return std::nullopt;
    }
    // A refusal passes on the driver's own reason when that is a string.
    if (!*ok) {
        const Json* why = member(j, "error");
        error = why && why->is_string() ? why->get<std::string>() : "the driver refused without a reason";
        return std::nullopt;
    }
    return j;
}

// On failure the error names one field, the first in reading order, even when several are bad.
std::optional<GameView> readGameView(const Json& state, std::string& error) {
    Reader r;
    GameView v;
    const Json* time = member(state, "time");
    if (time && time->is_number()) v.time = time->get<double>();
    else r.note("time");
    v.sceneLoads = r.integer(state, "scene_loads", "");
    v.level = r.integer(state, "level", "");
    v.totalMoney = r.integer(state, "total_money", "");
    v.money = r.integer(state, "money", "");
    v.tutorial = r.integer(state, "tutorial", "");
    // The one field read without a note: a state that lacks it is still playable and leaves -1.
    v.levelTemplate = intMember(state, "level_template").value_or(-1);

    const Json* phase = member(state, "phase");
    if (phase && phase->is_string()) v.phase = phase->get<std::string>();
    else r.note("phase");

    const Json* panels = member(state, "panels");
    if (panels) {
        v.successOpen = r.flag(*panels, "success", "panels.");
        v.failOpen = r.flag(*panels, "fail", "panels.");
    } else {
        r.note("panels");
    }

    const Json* buttons = member(state, "buttons");
    if (buttons) {
        v.buy = r.button(*buttons, "buy", true);
        v.start = r.button(*buttons, "start", true);
        v.next = r.button(*buttons, "next", false);
        v.restart = r.button(*buttons, "restart", false);
    } else {
        r.note("buttons");
    }

    const Json* slots = member(state, "slots");
    // An empty array is accepted and gives a view without slots; an element that is no object is
    // reported through its first field, slots[].id.
    if (slots && slots->is_array()) {
        for (const Json& s : *slots) {
            SlotView slot;
            slot.id = r.integer(s, "id", "slots[].");
            slot.full = r.flag(s, "full", "slots[].");
            slot.level = r.integer(s, "stored_level", "slots[].");
            v.slots.push_back(slot);
        }
    } else {
        r.note("slots");
    }

    if (!r.missing.empty()) {
        error = "the state has no usable \"" + r.missing + "\"";
        return std::nullopt;
    }
    return v;
}

}  // namespace tz::quarn::tools::bot
