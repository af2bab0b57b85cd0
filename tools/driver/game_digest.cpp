/*
 * Condenses a running game into one short text that two sessions can compare. writeGameState fills
 * a JSON object, gameDigest picks fields from it in a fixed order, and each goes as text through a
 * running hash that ends as hex. The hash depends on order, so adding, dropping or moving a field
 * changes the digest of an unchanged game.
 */
#include "driver/game_digest.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "driver/game_state.hpp"

namespace tz::quarn::tools {

namespace {

// 64-bit FNV-1a over the canonical text: small, stable across builds and platforms.
class Fnv1a {
public:
    void add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 1099511628211ULL;
        }
        // The byte 0xff never occurs in valid UTF-8, so no text can imitate the end mark.
        hash_ ^= 0xffU;  // a separator, so that ("ab","c") and ("a","bc") differ
        hash_ *= 1099511628211ULL;
    }
    void add(const Json& value) { add(value.dump()); }
    void add(const char* text) { add(std::string(text)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Millimetres, so that float noise below a millimetre does not change the digest.
Json millimetres(const Json& position) {
    // Positions arrive rounded to 1/1000, so 1.234 enters the hash as the integer 1234.
    Json out = Json::array();
    for (const Json& v : position) out.push_back(std::llround(v.get<double>() * 1000.0));
    return out;
}

// A missing field reads as null: it hashes as the word null, and a loop over it runs zero times.
const Json& field(const Json& object, const char* name) {
    static const Json kNull;
    auto it = object.find(name);
    return it == object.end() ? kNull : *it;
}

}  // namespace

std::string gameDigest(platform::Engine& engine) {
    Json state;
    writeGameState(engine, state);
    Fnv1a h;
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
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.value()));
    return text;
}

}  // namespace tz::quarn::tools
