#pragma once
// What must hold for any file read as the UI font: the baker either refuses it with a reason
// or bakes glyphs that lie inside the atlas, and never reads outside the bytes (the fuzzer's
// sanitizers stop at such a read).
#include <cmath>
#include <string>
#include <string_view>

#include "platform/render/alpha_image.hpp"
#include "platform/render/text_font.hpp"

namespace tz::quarn::fuzz {

inline std::string checkUiFont(std::string_view bytes) {
    // A copy of exactly the input's size, so that a read past its end reaches a redzone.
    const std::string font(bytes);
    platform::AlphaImage atlas(1024, 1024);
    platform::TextFont baked;
    std::string error;
    if (!baked.bake(font, atlas, 0, error)) return error.empty() ? "a refused font carries no reason" : "";
    if (baked.empty()) return "a baked font has no glyphs";
    if (!std::isfinite(baked.ascent())) return "a baked font has no finite ascent";
    for (char32_t cp = 0x20; cp < 0x3000; ++cp) {
        if (!baked.has(cp)) continue;
        const platform::Glyph& g = *baked.glyph(cp);
        const bool inside = g.uv.u0 >= 0.0f && g.uv.v0 >= 0.0f && g.uv.u1 <= 1.0f && g.uv.v1 <= 1.0f;
        if (!inside || !std::isfinite(g.advance)) return "a baked glyph lies outside the atlas";
    }
    return {};
}

}  // namespace tz::quarn::fuzz
