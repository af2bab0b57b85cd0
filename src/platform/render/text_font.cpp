#include "platform/render/text_font.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "platform/render/font_tables.hpp"

namespace tz::quarn::platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The code points the baker takes: the Basic Multilingual Plane from the space on, without
// the C1 controls.
constexpr int kFirstCodePoint = 0x20;
constexpr int kLastCodePoint = 0xFFFF;

std::uint32_t u16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

struct CodeRange {
    std::uint32_t first, last;
};

// The code point ranges that the baker's character map (`map`, the offset of the table it
// chose) can give a glyph for: every code point outside them has none. Looking up only
// these instead of all 65,000 code points is most of the bake's time saved. The map's
// bounds were checked with the font's tables (checkFontTables); a format that is not
// walked here gives the whole plane.
std::vector<CodeRange> mappedRanges(const unsigned char* data, int map) {
    const unsigned char* at = data + map;
    std::vector<CodeRange> ranges;
    switch (u16(at)) {
        case 0: {
            const std::uint32_t length = u16(at + 2);
            if (length > 6) ranges.push_back({0, length - 7});
            break;
        }
        case 6: {
            const std::uint32_t first = u16(at + 6), count = u16(at + 8);
            if (count > 0) ranges.push_back({first, first + count - 1});
            break;
        }
        case 4: {
            const std::uint32_t segments = u16(at + 6) >> 1;
            const unsigned char* ends = at + 14;
            const unsigned char* starts = ends + 2 * segments + 2;
            for (std::uint32_t i = 0; i < segments; ++i) ranges.push_back({u16(starts + 2 * i), u16(ends + 2 * i)});
            break;
        }
        case 12:
        case 13: {
            const std::uint32_t groups = u32(at + 12);
            for (std::uint32_t i = 0; i < groups; ++i) {
                const unsigned char* group = at + 16 + 12 * static_cast<std::size_t>(i);
                ranges.push_back({u32(group), u32(group + 4)});
            }
            break;
        }
        default:
            ranges.push_back({kFirstCodePoint, kLastCodePoint});
    }
    return ranges;
}

}  // namespace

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
    for (const CodeRange& range : mappedRanges(data, info.index_map)) {
        if (range.first > kLastCodePoint) continue;
        const int first = static_cast<int>(std::max<std::uint32_t>(range.first, kFirstCodePoint));
        const int last = static_cast<int>(std::min<std::uint32_t>(range.last, kLastCodePoint));
        for (int cp = first; cp <= last; ++cp) {
            if (cp >= 0x7F && cp < 0xA0) continue;
            // A map may name glyphs the font does not have; the baker would read their
            // metrics from beyond the tables.
            const int glyph = stbtt_FindGlyphIndex(&info, cp);
            if (glyph > 0 && glyph < info.numGlyphs) codePoints.push_back(cp);
        }
    }
    // Ranges of a damaged map may overlap or come out of order.
    std::sort(codePoints.begin(), codePoints.end());
    codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
    if (codePoints.empty()) {
        error = "the font file has no glyphs";
        return false;
    }
    std::vector<stbtt_packedchar> packed(codePoints.size());
    stbtt_pack_range range{};
    range.font_size = kBakeHeight;
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = packed.data();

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
        g.y0 = -p.yoff2;
        g.y1 = -p.yoff;
        g.advance = p.xadvance;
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
