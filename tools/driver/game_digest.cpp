/*
 * Takes a full snapshot of the running game, picks a fixed list of fields out of it and feeds
 * their text to one hasher in a fixed order. Lists are hashed in the order the snapshot holds
 * them, so the same units in another order give another digest.
 */
#include "driver/game_digest.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "driver/fnv1a.hpp"
#include "driver/game_state.hpp"

namespace tz::quarn::tools {

namespace {

// The digest's hasher, which also takes the canonical text of a JSON value.
class StateHasher : public Fnv1a {
public:
    using Fnv1a::add;
    // A text passed here as Json would be hashed with its quotes; the using declaration keeps
    // plain texts on the base overloads.
    void add(const Json& value) { add(value.dump()); }
};

// Millimetres, so that float noise below a millimetre does not change the digest.
Json millimetres(const Json& position) {
    Json out = Json::array();
    for (const Json& v : position) out.push_back(std::llround(v.get<double>() * 1000.0));
    return out;
}

const Json& field(const Json& object, const char* name) {
    // Static, because a reference to it is returned. A missing field is hashed as the text null,
    // and looping over it yields nothing.
    static const Json kNull;
    auto it = object.find(name);
    return it == object.end() ? kNull : *it;
}

}  // namespace

std::string gameDigest(platform::Engine& engine) {
    Json state;
    writeGameState(engine, state);
    StateHasher h;
    for (const char* name : {"level", "total_money", "money", "tutorial", "phase", "panels"}) h.add(field(state, name));
    for (const Json& slot : field(state, "slots")) h.add(field(slot, "stored_level"));
    h.add("squad");
    for (const Json& unit : field(state, "squad")) {
        h.add(field(unit, "level"));
        h.add(field(unit, "health"));
        h.add(field(unit, "state"));
        h.add(millimetres(field(unit, "pos")));
    }
    h.add("hazards");
    for (const Json& hazard : field(state, "hazards")) h.add(field(hazard, "health"));
    h.add("pickups");
    for (const Json& pickup : field(state, "pickups")) {
        h.add(field(pickup, "id"));
        h.add(field(pickup, "value"));
        h.add(field(pickup, "collected"));
    }
    h.add(std::to_string(engine.framesSinceLoad()));
    return h.hex();
}

}  // namespace tz::quarn::tools
