// The page draws the atlas's shapes a few a task, ahead of the font: that atlas must be the
// very one a single build makes, every texel and every sprite's frame.
#include <gtest/gtest.h>

#include <string>

#include "game/content/game_content.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/sprite_shapes.hpp"
#include "platform/render/ui_atlas.hpp"

namespace tz::quarn::platform {
namespace {

TEST(SpriteAtlas, DrawnInPartsIsTheAtlasOfOneBuild) {
    game::registerGameContent();
    ASSERT_GE(spriteShapes().size(), 3u);
    Log log;
    const std::string font = loadUiFont(log);
    std::string error;
    UiAtlas whole;
    ASSERT_TRUE(whole.build(font, error)) << error;

    UiAtlas parts;
    int calls = 1;
    while (parts.drawShapesFirst()) ++calls;
    EXPECT_GT(calls, 1);
    EXPECT_FALSE(parts.drawShapesFirst());  // drawn: nothing is left for another call
    ASSERT_TRUE(parts.build(font, error)) << error;

    EXPECT_EQ(parts.image().width, whole.image().width);
    ASSERT_EQ(parts.image().height, whole.image().height);
    EXPECT_TRUE(parts.image().pixels == whole.image().pixels);
    for (const SpriteShape& shape : spriteShapes()) {
        ASSERT_TRUE(parts.hasSprite(shape.name)) << shape.name;
        const SpriteFrame& a = parts.sprite(shape.name);
        const SpriteFrame& b = whole.sprite(shape.name);
        EXPECT_EQ(a.uv.u0, b.uv.u0) << shape.name;
        EXPECT_EQ(a.uv.v1, b.uv.v1) << shape.name;
        EXPECT_EQ(a.border, b.border) << shape.name;
    }
}

}  // namespace
}  // namespace tz::quarn::platform
