#pragma once
// The UI font: a TrueType file baked once into glyph images with stb_truetype, and the
// metrics to lay text out. Every code point the font file holds is baked, so the build's
// glyph list decides what can be shown; anything else shows as U+FFFD (or '?').
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/render/alpha_image.hpp"

namespace tz::quarn::platform {

struct Glyph {
    // The glyph's box relative to the pen on the baseline, in baked pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;
    UvRect uv;
};

class TextFont {
public:
    // Pixel height of one line (ascent to descent) in the baked images.
    static constexpr float kBakeHeight = 48.0f;
    // Larger than any font with the glyphs of a game's UI; a larger file is not read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Reads the font and bakes its glyphs into rows [top, image.height) of `image`, which
    // must have been made at its final size. False with a reason when the bytes are not a
    // usable font (also a damaged or cut-short file) or the glyphs do not fit; the font then
    // stays empty.
    bool bake(const std::string& fontBytes, AlphaImage& image, int top, std::string& error);

    bool empty() const { return glyphs_.empty(); }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // The glyph of a code point, falling back to U+FFFD and then '?'; nullptr when even
    // those are missing.
    const Glyph* glyph(char32_t codePoint) const;
    bool has(char32_t codePoint) const { return glyphs_.count(codePoint) != 0; }

    // Baseline distance below the top of a line, in baked pixels.
    float ascent() const { return ascent_; }
    // Width of one line of text in baked pixels.
    float lineWidth(const std::u32string& line) const;

private:
    std::map<char32_t, Glyph> glyphs_;
    float ascent_ = 0.0f;
};

}  // namespace tz::quarn::platform
