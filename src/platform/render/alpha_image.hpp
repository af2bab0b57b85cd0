#pragma once
// A single-channel image (coverage 0..255), row 0 first: the form in which the renderer
// keeps glyphs and sprite shapes, tinted by vertex colour when drawn.
#include <cstdint>
#include <vector>

namespace tz::quarn::platform {

struct AlphaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    AlphaImage() = default;
    // All zero. (Value-initialised rather than filled with a value, which compiles to a
    // clear of the whole block at once instead of a loop over its bytes.)
    AlphaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// A rectangle of texture coordinates (0..1, v = 0 at row 0).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

}  // namespace tz::quarn::platform
