#include "platform/render/palette.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/content/palettes.hpp"

namespace tz::quarn::platform {
namespace {

// The offsets are computed as the game computes them, in single precision, so that the
// band boundaries are tested with the very values that reach the renderer.
float levelOffset(int level) { return 1.0f + static_cast<float>(level - 1) * -0.065f; }

TEST(Palette, EveryLevelOffsetShowsItsOwnBand) {
    const Palette& squad = *palettes::find(game::palettes::kSquad);
    ASSERT_EQ(squad.bands().size(), 15u);
    for (int level = 1; level <= 15; ++level) EXPECT_EQ(squad.bandAt(levelOffset(level)), level - 1) << "level " << level;
}

TEST(Palette, EnemyLevelsFromNineUpShareTheLastLook) {
    const Palette& enemy = *palettes::find(game::palettes::kEnemy);
    ASSERT_EQ(enemy.bands().size(), 9u);
    for (int level = 1; level <= 9; ++level) EXPECT_EQ(enemy.bandAt(levelOffset(level)), level - 1);
    EXPECT_EQ(enemy.bandAt(0.48f), 8);
}

struct OffsetCase {
    float offset;
    int band;
};

TEST(Palette, OffsetsWrapLikeARepeatingTexture) {
    const Palette& squad = *palettes::find(game::palettes::kSquad);
    const OffsetCase cases[] = {
        {0.0f, 0}, {2.0f, 0}, {-1.0f, 0}, {1.935f, 1}, {-0.065f, 1}, {0.06f, 14}, {0.01f, 0}, {std::nanf(""), 0}, {INFINITY, 0},
    };
    for (const OffsetCase& c : cases) EXPECT_EQ(squad.bandAt(c.offset), c.band) << c.offset;
}

TEST(Palette, EmptyOrUnknownPalettes) {
    EXPECT_EQ(Palette().colorAt(0.5f), Color{});
    EXPECT_EQ(palettes::find("Nope"), nullptr);
}

}  // namespace
}  // namespace tz::quarn::platform
