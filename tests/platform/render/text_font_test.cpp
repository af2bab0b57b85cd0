// The baker finds the font's code points by walking its character map: what it bakes must be
// exactly what asking the map for every code point of the plane gives.
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/render/alpha_image.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/text_font.hpp"

namespace tz::quarn::platform {
namespace {

TEST(TextFont, BakesEveryCodePointTheCharacterMapGivesAGlyph) {
    Log log;
    const std::string font = loadUiFont(log);
    ASSERT_FALSE(font.empty());
    AlphaImage image(1024, 1024);
    TextFont baked;
    std::string error;
    ASSERT_TRUE(baked.bake(font, image, 0, error)) << error;

    const auto* data = reinterpret_cast<const unsigned char*>(font.data());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)));
    std::size_t mapped = 0;
    for (char32_t cp = 0x20; cp <= 0xFFFF; ++cp) {
        if (cp >= 0x7F && cp < 0xA0) continue;
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        const bool expected = glyph > 0 && glyph < info.numGlyphs;
        mapped += expected ? 1 : 0;
        EXPECT_EQ(baked.has(cp), expected) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
    }
    EXPECT_EQ(baked.glyphCount(), mapped);
    EXPECT_GT(mapped, 90u);  // at least the printable ASCII
}

}  // namespace
}  // namespace tz::quarn::platform
