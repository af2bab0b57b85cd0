#pragma once
// The kinds of hazard a level template can place, one row each: the word for the kind (in
// templates, in the balance file's rewards and in the driver's state), the name of its
// object in the scene, the solid box it has unless the template gives a size, whether it
// may leave a fallen piece, and the balance field of what bringing it down earns. The
// template reader, the balance reader, the unit's reward and the driver read this table;
// the level room adds each kind's builder and look beside it (game/level/hazard_builders).
// A new kind is a row here and a row there.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/app/balance.hpp"

namespace tz::quarn::game {

enum class HazardKind { Enemy, Obstacle, Wall };

struct HazardKindRow {
    HazardKind kind;
    const char* name;        // in templates, the balance file and the driver's state
    const char* objectName;  // in the scene
    float width, height, depth;
    bool mayLeavePiece;
    std::int32_t EconomyBalance::* reward;  // what bringing one down earns
};

inline constexpr HazardKindRow kHazardKinds[] = {
    {HazardKind::Enemy, "enemy", "Enemy", 0.8f, 1.6f, 0.8f, false, &EconomyBalance::enemyReward},
    {HazardKind::Obstacle, "obstacle", "Obstacle", 1.0f, 1.0f, 1.0f, true, &EconomyBalance::obstacleReward},
    {HazardKind::Wall, "wall", "Wall", 5.0f, 1.5f, 0.5f, false, &EconomyBalance::wallReward},
};
inline constexpr std::size_t kHazardKindCount = std::size(kHazardKinds);

// The row of a kind; the table has a row for every kind, in the order of the enum.
constexpr const HazardKindRow& hazardKind(HazardKind kind) { return kHazardKinds[static_cast<std::size_t>(kind)]; }
constexpr bool rowsFollowKinds() {
    for (std::size_t i = 0; i < kHazardKindCount; ++i) {
        if (static_cast<std::size_t>(kHazardKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(rowsFollowKinds(), "rows in the order of the kinds");

// The row a template names, or nullptr.
constexpr const HazardKindRow* findHazardKind(std::string_view name) {
    for (const HazardKindRow& row : kHazardKinds) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

inline const char* hazardKindName(HazardKind kind) { return hazardKind(kind).name; }

// What bringing down a hazard of `kind` earns in `economy`.
inline std::int32_t hazardReward(const EconomyBalance& economy, HazardKind kind) {
    return economy.*hazardKind(kind).reward;
}

}  // namespace tz::quarn::game
