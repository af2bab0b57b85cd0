/*
 * Turns the bytes of a TrueType file into glyph images in the lower rows of a shared atlas, and
 * answers layout questions from the metrics kept along the way. Baking has a fixed order: check
 * the tables, collect the code points the font maps, pack and draw them together, then turn each
 * packed box into a y-up Glyph. The glyph map is filled only after the last check that can fail,
 * so a failed bake leaves it empty.
 */
#include "platform/render/text_font.hpp"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "platform/render/font_tables.hpp"

namespace tz::quarn::platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

bool TextFont::bake(const std::string& fontBytes, AlphaImage& image, int top, std::string& error) {
    glyphs_.clear();
    ascent_ = 0.0f;
    if (top < 0 || top >= image.height) {
        error = "the font has no room in the atlas";
        return false;
    }
    // The baker trusts the file's tables, and the file may have been cut short or damaged
    // on its way to the device: its tables are checked against its size first.
    std::string damage;
    if (!checkFontTables(fontBytes, damage)) {
        error = "the font file cannot be used: " + damage;
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(fontBytes.data());
    if (stbtt_GetNumberOfFonts(data) < 1) {
        error = "the font file is not a TrueType font";
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        error = "the font file is not a TrueType font";
        return false;
    }
    std::vector<int> codePoints;
    // The loop ends at U+FFFF, so code points above that are not baked; 0x7F to 0x9F are control
    // codes with nothing to draw.
    for (int cp = 0x20; cp <= 0xFFFF; ++cp) {
        if (cp >= 0x7F && cp < 0xA0) continue;
        // A map may name glyphs the font does not have; the baker would read their
        // metrics from beyond the tables.
        const int glyph = stbtt_FindGlyphIndex(&info, cp);
        // Index 0 is the font's missing-glyph entry; leaving it out lets glyph() fall back for
        // that code point.
        if (glyph > 0 && glyph < info.numGlyphs) codePoints.push_back(cp);
    }
    if (codePoints.empty()) {
        error = "the font file has no glyphs";
        return false;
    }
    std::vector<stbtt_packedchar> packed(codePoints.size());
    stbtt_pack_range range{};
    // A positive size means ascent to descent for stb, the same measure as
    // stbtt_ScaleForPixelHeight below, so the glyph boxes and ascent_ share one scale.
    range.font_size = kBakeHeight;
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = packed.data();

    // The packer sees row top as its row 0 and cannot reach the rows above; top is added back when
    // the uvs are made.
    unsigned char* region = image.pixels.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(image.width);
    const int regionHeight = image.height - top;
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, region, image.width, regionHeight, image.width, 2, nullptr)) {
        error = "the font atlas could not be set up";
        return false;
    }
    const int fitted = stbtt_PackFontRanges(&pack, data, 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!fitted) {
        error = "the font's glyphs do not fit in the atlas";
        return false;
    }

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    const auto w = static_cast<float>(image.width);
    const auto h = static_cast<float>(image.height);
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.x0 = p.xoff;
        g.x1 = p.xoff2;
        // stb's offsets run downwards from the baseline, so the signs flip and the edges swap:
        // yoff -30 with yoff2 4 gives y0 -4 and y1 30.
        g.y0 = -p.yoff2;
        g.y1 = -p.yoff;
        g.advance = p.xadvance;
        // With top 128 in an atlas 512 rows high, a glyph packed at row 0 starts at v = 128 / 512
        // = 0.25.
        g.uv = {static_cast<float>(p.x0) / w, static_cast<float>(p.y0 + top) / h, static_cast<float>(p.x1) / w,
                static_cast<float>(p.y1 + top) / h};
        glyphs_.emplace(static_cast<char32_t>(codePoints[i]), g);
    }
    return true;
}

const Glyph* TextFont::glyph(char32_t codePoint) const {
    // The returned pointer aims into glyphs_, so it is valid only until the next bake() clears the
    // map.
    for (char32_t cp : {codePoint, kReplacement, U'?'}) {
        auto it = glyphs_.find(cp);
        if (it != glyphs_.end()) return &it->second;
    }
    return nullptr;
}

float TextFont::lineWidth(const std::u32string& line) const {
    float w = 0.0f;
    for (char32_t cp : line) {
        if (const Glyph* g = glyph(cp)) w += g->advance;
    }
    return w;
}

}  // namespace tz::quarn::platform
