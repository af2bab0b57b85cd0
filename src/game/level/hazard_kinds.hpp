#pragma once
// The kinds of hazard a level template can place, one row each: the name templates write,
// the name of its object in the scene, the solid box it has unless the template gives a
// size, and whether it may leave a fallen piece. The template reader and the level builder
// both read this table.
#include <cstddef>
#include <string_view>

namespace tz::quarn::game {

enum class HazardKind { Enemy, Obstacle, Wall };

struct HazardKindRow {
    HazardKind kind;
    const char* name;        // in templates
    const char* objectName;  // in the scene
    float width, height, depth;
    bool mayLeavePiece;
};

inline constexpr HazardKindRow kHazardKinds[] = {
    {HazardKind::Enemy, "enemy", "Enemy", 0.8f, 1.6f, 0.8f, false},
    {HazardKind::Obstacle, "obstacle", "Obstacle", 1.0f, 1.0f, 1.0f, true},
    {HazardKind::Wall, "wall", "Wall", 5.0f, 1.5f, 0.5f, false},
};

// The row of a kind; the table has a row for every kind, in the order of the enum.
constexpr const HazardKindRow& hazardKind(HazardKind kind) { return kHazardKinds[static_cast<std::size_t>(kind)]; }
static_assert(hazardKind(HazardKind::Wall).kind == HazardKind::Wall, "rows in the order of the kinds");

// The row a template names, or nullptr.
constexpr const HazardKindRow* findHazardKind(std::string_view name) {
    for (const HazardKindRow& row : kHazardKinds) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

inline const char* hazardKindName(HazardKind kind) { return hazardKind(kind).name; }

}  // namespace tz::quarn::game
