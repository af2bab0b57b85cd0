#pragma once
// What a running unit needs of anything it fights on the track. The hazard tells how a
// bump ends: it takes the unit's damage and deals its own, tells its kind (what bringing it
// down earns), and shows its hit when it stands. The unit's contact code never asks which kind
// of hazard it met, so a new kind is made in the level content alone.
#include <cstdint>

#include "game/app/hazard_kinds.hpp"

namespace tz::quarn::game {

class Player;

class IHazard {
public:
    virtual ~IHazard() = default;

    // Takes a unit's damage; its health at 0 or less is its fall.
    virtual void UpdateHealth(std::int32_t damage) = 0;
    virtual std::int32_t Health() const = 0;
    // What a bump costs the unit, read after the hazard's own hit.
    virtual std::int32_t Damage() const = 0;
    // Its row of the kinds table, which says what bringing it down earns.
    virtual HazardKind Kind() const = 0;
    // It stood a bump of `unit`: the unit's hit effect over it, and its own hit animation
    // if it has one.
    virtual void ShowHit(Player& unit) = 0;
};

}  // namespace tz::quarn::game
