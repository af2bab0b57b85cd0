/*
 * Dresses the world around the track in one of a few colour themes. buildScenery picks the theme
 * from the level number, puts the sky on a single "Scenery" object and hangs plants, rocks and
 * clouds below it as children. Places, sizes and the choice between plant and rock come from
 * unitNoise, seeded by each prop's index and not by the level, so the layout stays the same and
 * only the theme's look changes.
 */
#include "game/level/scenery.hpp"

#include <array>
#include <cstdint>

#include "game/content/content_kit.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"
#include "platform/render/sky.hpp"

namespace tz::quarn::game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Vec3;

// The order of the rows is the order in which the themes take turns. The colours follow the fields
// of WorldTheme: sky top, horizon and ground, then after the plant its leaves and trunk, the rock
// and the cloud.
constexpr std::array<WorldTheme, 4> kThemes = {{
    {"Meadow", rgb(0x3f8fe0), rgb(0xd4ecff), rgb(0x86c86a), PropKind::Tree, rgb(0x43a047), rgb(0x8d6e63),
     rgb(0xa6a6a6), rgb(0xffffff)},
    {"Desert", rgb(0x4a9be0), rgb(0xffe7c2), rgb(0xeac98a), PropKind::Cactus, rgb(0x5d9e4a), rgb(0x4b7f3a),
     rgb(0xc98b5b), rgb(0xfff8ee)},
    {"Snow", rgb(0x6f9fd8), rgb(0xf0f6fc), rgb(0xf4f8fb), PropKind::Pine, rgb(0x2f6f57), rgb(0x6d4c41),
     rgb(0xa9b8c4), rgb(0xffffff)},
    {"Autumn", rgb(0x5a78d0), rgb(0xffd3a1), rgb(0xb5c46a), PropKind::Tree, rgb(0xf28c28), rgb(0x7b5136),
     rgb(0x9e8f84), rgb(0xfff3e6)},
}};

// Beside the road (half its width is 3, its rails 0.3 more) out to the distance.
constexpr float kNearestProp = 4.4f;
constexpr float kPropSpread = 9.0f;
constexpr float kFirstPropZ = -18.0f;
// Each side gets one prop per step of z, 32 in all: the first step starts at -18 and the last at
// 124.6, so props run on past the end of the run at 100.
constexpr float kPropStep = 4.6f;
constexpr int kPropsEachSide = 32;
constexpr int kClouds = 10;
// Below the road's top, so the road stands on it as a low causeway.
constexpr float kGroundHeight = -0.3f;

// A small deterministic hash: the same props in the same places on every run.
float unitNoise(std::uint32_t n) {
    // Unsigned arithmetic wraps, which the mixing relies on. An input of 0 stays 0, so the first
    // prop on the left stands exactly at the nearest distance.
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // Keeps the upper 24 bits, which a float holds exactly, and divides by 2 to the 24th: the
    // result can be 0 but is always below 1.
    return static_cast<float>(n >> 8) * (1.0f / 16777216.0f);
}

GameObject& shape(GameObject& parent, const char* name, const Vec3& at, const Vec3& size, const char* mesh,
                  const Color& color) {
    return shapedChild<MeshRenderer>(parent, name, at, size, mesh, colored(name, color));
}

void plant(GameObject& parent, const WorldTheme& theme, const Vec3& at, float size) {
    // `at` is the foot of the plant. Offsets and sizes are both multiplied by `size`, so the
    // proportions hold at any scale.
    GameObject& p = child(parent, "Plant", at);
    switch (theme.plant) {
        case PropKind::Tree:
            shape(p, "Trunk", Vec3(0.0f, 0.5f * size, 0.0f), Vec3(0.25f, 1.0f, 0.25f) * size, platform::meshes::kCylinder,
                  theme.trunk);
            shape(p, "Leaves", Vec3(0.0f, 1.45f * size, 0.0f), Vec3(1.3f, 1.2f, 1.3f) * size, platform::meshes::kSphere,
                  theme.leaves);
            break;
        case PropKind::Pine:
            shape(p, "Trunk", Vec3(0.0f, 0.3f * size, 0.0f), Vec3(0.22f, 0.6f, 0.22f) * size, platform::meshes::kCylinder,
                  theme.trunk);
            // Tiers that narrow towards the top.
            for (int tier = 0; tier < 3; ++tier) {
                // The factors are 1, 0.72 and 0.44, giving tiers 1.2, 0.864 and 0.528 wide at
                // heights 0.8, 1.35 and 1.9, before scaling.
                const float k = 1.0f - 0.28f * static_cast<float>(tier);
                shape(p, "Leaves", Vec3(0.0f, (0.8f + 0.55f * static_cast<float>(tier)) * size, 0.0f),
                      Vec3(1.2f * k, 0.55f, 1.2f * k) * size, platform::meshes::kSphere, theme.leaves);
            }
            break;
        case PropKind::Cactus:
            shape(p, "Leaves", Vec3(0.0f, 0.8f * size, 0.0f), Vec3(0.35f, 0.8f, 0.35f) * size, platform::meshes::kCapsule,
                  theme.leaves);
            shape(p, "Leaves", Vec3(0.3f * size, 0.95f * size, 0.0f), Vec3(0.22f, 0.3f, 0.22f) * size,
                  platform::meshes::kCapsule, theme.leaves);
            break;
    }
}

// Standing on the ground, not sunk into it: the ground is the sky's clear colour, which
// hides nothing below it.
void rock(GameObject& parent, const WorldTheme& theme, const Vec3& at, float size, float turn) {
    // The lift of 0.2375 is half the height of 0.475, which puts the underside at the height of
    // `at`. Change the two together.
    GameObject& r = shape(parent, "Rock", at + Vec3(0.0f, 0.2375f * size, 0.0f), Vec3(0.9f, 0.475f, 0.7f) * size,
                          platform::meshes::kRoundedBox, theme.rock);
    r.transform().setLocalRotation(glm::angleAxis(turn, Vec3(0.0f, 1.0f, 0.0f)));
}

void cloud(GameObject& parent, const WorldTheme& theme, const Vec3& at, float size) {
    GameObject& c = child(parent, "Cloud", at);
    // Neighbouring puffs are 0.9 apart but 1.6 wide, so they overlap into one cloud.
    const Vec3 puffs[] = {{-0.9f, 0.0f, 0.0f}, {0.0f, 0.35f, 0.1f}, {0.9f, 0.05f, 0.0f}};
    for (const Vec3& puff : puffs) {
        shape(c, "CloudPuff", puff * size, Vec3(1.6f, 1.0f, 1.2f) * size, platform::meshes::kSphere, theme.cloud);
    }
}

}  // namespace

const WorldTheme& worldThemeForLevel(std::int32_t level) {
    // Levels 1 to 4 give step 0 and 5 to 8 give step 1; level 17 gives step 4, which wraps round
    // to the first theme. Anything below 1 is treated as level 1, which also keeps the step from
    // being negative when it is cast to an unsigned index.
    const std::int32_t step = (level < 1 ? 0 : level - 1) / kLevelsPerTheme;
    return kThemes[static_cast<std::size_t>(step) % kThemes.size()];
}

void buildScenery(platform::Scene& scene, std::int32_t level) {
    const WorldTheme& theme = worldThemeForLevel(level);
    GameObject& world = scene.createObject("Scenery");
    // The ground is the sky's: the frame is cleared to it below the horizon, which costs no
    // pixels of its own (a plane of it under everything was most of the screen drawn again).
    world.addComponent<platform::Sky>(theme.skyTop, theme.skyHorizon, theme.ground);
    for (int i = 0; i < kPropsEachSide; ++i) {
        for (int side = 0; side < 2; ++side) {
            // i * 2 + side is different for every prop, and the factor spreads the seeds far
            // enough apart that the offsets 1 to 4 used below do not run into the next prop's.
            const auto seed = static_cast<std::uint32_t>(i * 2 + side) * 7919U;
            const float sign = side == 0 ? -1.0f : 1.0f;
            const float x = sign * (kNearestProp + kPropSpread * unitNoise(seed));
            // The noise moves a prop only within its own step, so props keep their order along the
            // road.
            const float z = kFirstPropZ + kPropStep * (static_cast<float>(i) + unitNoise(seed + 1U));
            const float size = 0.8f + 0.6f * unitNoise(seed + 2U);
            const Vec3 at(x, kGroundHeight, z);
            // About seven props in ten are plants. A rock is turned by up to one full circle, in
            // radians.
            if (unitNoise(seed + 3U) < 0.7f) plant(world, theme, at, size);
            else rock(world, theme, at, size, 6.2832f * unitNoise(seed + 4U));
        }
    }
    for (int i = 0; i < kClouds; ++i) {
        // Clouds alternate between left and right, 8 to 22 from the middle and 9 to 14 high. They
        // are 22 apart in z with a shift of less than 6, so the ten reach from 10 to about 214.
        const auto seed = static_cast<std::uint32_t>(i) * 104729U + 17U;
        const float sign = i % 2 == 0 ? -1.0f : 1.0f;
        cloud(world, theme,
              Vec3(sign * (8.0f + 14.0f * unitNoise(seed)), 9.0f + 5.0f * unitNoise(seed + 1U),
                   10.0f + 22.0f * static_cast<float>(i) + 6.0f * unitNoise(seed + 2U)),
              0.9f + 0.8f * unitNoise(seed + 3U));
    }
}

}  // namespace tz::quarn::game
