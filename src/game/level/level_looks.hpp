#pragma once
// The look of a placed level, in one place: a pale road with lane stripes and rails, red
// enemies, crates and iron blocks, brick walls, gold coins, stop pads and a finish arch.
// Sizes here are looks only; what units bump into comes from the templates.
#include <iterator>

#include "game/content/content_kit.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::game::level_look {

using platform::Color;

// Depth of the approach volume in front of an enemy: a unit crosses it just before the
// bump, and a step back of one unit leaves it inside, so the volume reports once per fight.
inline constexpr float kApproachDepth = 1.5f;
inline constexpr float kLabelLift = 0.45f;
// Stop slots are thin in z, so a unit stopped at the front edge of one never overlaps the
// next slot of its row when that slot's collider comes on.
inline const platform::Vec3 kStopSlotSize{0.9f, 1.2f, 0.3f};
inline constexpr float kPickupRadius = 0.35f;

inline constexpr float kRoadWidth = 6.0f;
inline constexpr float kRoadDepth = 0.5f;
inline constexpr float kRoadStart = -16.0f;
inline constexpr float kArchHeight = 4.4f;
inline constexpr float kBrickHeight = 0.3f;
inline constexpr float kBrickLength = 0.62f;
inline constexpr float kMortarGap = 0.04f;

inline constexpr Color kRoad = rgb(0xdde2ea);
inline constexpr Color kLaneStripe = rgb(0xffffff);
inline constexpr Color kRail = rgb(0x8fa3c0);
inline constexpr Color kEnemyHead = rgb(0xb71c1c);
inline constexpr Color kHazardLabel = rgb(0x1c2340);
inline constexpr float kHazardLabelSize = 0.6f;
inline constexpr Color kCrate = rgb(0xc8894e);
inline constexpr Color kCrateBand = rgb(0x8d5a2b);
inline constexpr Color kIron = rgb(0x78909c);
inline constexpr Color kIronBand = rgb(0x455a64);
inline constexpr Color kBrick = rgb(0xc8553d);
inline constexpr Color kBrickDark = rgb(0xa8432f);
inline constexpr Color kMortar = rgb(0xe8dccb);
inline constexpr Color kCoin = rgb(0xffc107);
inline constexpr Color kChequerLight = rgb(0xffffff);
inline constexpr Color kChequerDark = rgb(0x263238);
inline constexpr Color kArchPost = rgb(0xffffff);
inline constexpr Color kArchBanner = rgb(0xff5252);
// The stop pads of a row, nearest first.
inline constexpr Color kPadTones[] = {rgb(0x4dd0e1), rgb(0x4fc3f7), rgb(0x7986cb)};

}  // namespace tz::quarn::game::level_look
