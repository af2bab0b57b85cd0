#pragma once
// What the level room adds to each row of the kinds table (game/app/hazard_kinds.hpp): the
// builder that places a hazard of the kind under a level's root, and the colour it shows
// most of (an enemy's head, a crate or an iron block, bricks), which the level map draws.
#include "game/app/hazard_kinds.hpp"
#include "game/level/level_template.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::game {

struct HazardBuilderRow {
    HazardKind kind;
    void (*build)(platform::GameObject& root, const HazardSpec& authored);
    platform::Color (*look)(const HazardSpec& authored);
};

// The row of a kind.
const HazardBuilderRow& hazardBuilder(HazardKind kind);

// Places `authored` under `root`, through the builder of its kind.
void buildHazard(platform::GameObject& root, const HazardSpec& authored);

// The colour a hazard shows most of.
platform::Color hazardColor(const HazardSpec& hazard);

}  // namespace tz::quarn::game
