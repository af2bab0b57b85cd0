#pragma once
// The numbers of the game's economy and of the fight: what a unit costs, what the player
// starts with and earns, how strong units and hazards are at each level, how fast the squad
// runs. The shipped values live in content/balance.json, which a designer edits; the values
// here are the same numbers, played when that file is missing or refused.
#include <array>
#include <cstdint>

namespace tz::quarn::game {

struct EconomyBalance {
    std::int32_t unitPrice = 100;         // what the board charges for a bought unit
    std::int32_t buyButtonMinimum = 100;  // below this wallet the buy button stops reacting
    std::int32_t startingMoney = 100;     // the wallet of a new player
    std::int32_t pickupValue = 60;        // a pickup whose template gives no value
    std::int32_t stopSlotReward = 30;     // a unit that takes a stop slot of the level end
    std::int32_t enemyReward = 20;        // bringing a hazard down, by kind
    std::int32_t obstacleReward = 20;
    std::int32_t wallReward = 20;
    bool operator==(const EconomyBalance&) const = default;
};

struct UnitBalance {
    std::int32_t baseHealth = 10;     // at level 1
    std::int32_t baseDamage = 3;
    std::int32_t healthIncrease = 4;  // per level above 1, and per caught ball
    std::int32_t damageIncrease = 2;
    // The highest level that carries ball 0, and ball 1; higher levels carry ball 2.
    std::array<std::int32_t, 2> ballTiers{3, 6};
    bool operator==(const UnitBalance&) const = default;
};

struct HazardBalance {
    std::int32_t baseHealth = 4;  // at level 1, the same for every kind
    std::int32_t baseDamage = 2;
    std::int32_t healthIncrease = 2;  // per level above 1
    std::int32_t damageIncrease = 1;
    // Above this stored level number every hazard stands ⌊level / lateRaiseEvery⌋ higher.
    std::int32_t lateRaiseAfter = 16;
    std::int32_t lateRaiseEvery = 16;
    bool operator==(const HazardBalance&) const = default;
};

struct RunBalance {
    float secondsPerUnit = 0.6f;  // of the forward run, the same for every unit
    float stepBackDistance = 1.0f;
    float stepBackSeconds = 0.5f;
    bool operator==(const RunBalance&) const = default;
};

struct Balance {
    EconomyBalance economy;
    UnitBalance unit;
    HazardBalance hazard;
    RunBalance run;
    bool operator==(const Balance&) const = default;
};

// The balance file in the asset folder.
inline constexpr const char* kBalanceFile = "balance.json";

}  // namespace tz::quarn::game
