#pragma once
// The named sprites the renderer draws itself (no image files): a sprite name in the scene
// content picks one of these. Any other non-empty name draws as a rounded rectangle, the
// shape of buttons and panels.
#include <string>
#include <vector>

#include "platform/render/alpha_image.hpp"

namespace tz::quarn::platform {

namespace sprites {
inline constexpr const char* kRoundedRect = "RoundedRect";
inline constexpr const char* kCircle = "Circle";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kGear = "Gear";
inline constexpr const char* kPointer = "Pointer";  // a hand with a pointing finger, tip at the top centre
}  // namespace sprites

// A sprite's place in the atlas. With a border, the sprite is drawn as nine slices: the
// corners keep their shape at `borderPixels` reference pixels and the middle stretches.
struct SpriteFrame {
    UvRect uv;
    float border = 0.0f;        // fraction of the sprite's width (and height) in each edge slice
    float borderPixels = 0.0f;  // size of an edge slice on a canvas, in reference pixels
};

struct SpriteShape {
    std::string name;
    float border;        // fraction of the cell kept at each edge when sliced (0: no slicing)
    float borderPixels;
    // Coverage 0..1 at a point of the cell, x and y in 0..1 with y up.
    float (*coverage)(float x, float y);
};

const std::vector<SpriteShape>& spriteShapes();

}  // namespace tz::quarn::platform
