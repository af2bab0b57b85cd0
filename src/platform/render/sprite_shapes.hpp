#pragma once
// The sprites the renderer draws itself (no image files): content adds each shape by name,
// and a sprite name in the scene picks one. Any other non-empty name draws as the first
// shape added.
#include <string>
#include <vector>

#include "platform/render/alpha_image.hpp"

namespace tz::quarn::platform {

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
    // The coverage is the same at (x, y), (1 - x, y) and (x, 1 - y), to the last bit (a shape
    // of distances from the cell's middle lines): a quarter of the cell is worked out and
    // mirrored into the rest.
    bool mirrored = false;
};

// Adds a shape, or replaces the one of the same name where it stands. Shapes added after
// the renderer has built its atlas show from its next build.
void addSpriteShape(SpriteShape shape);
// The shapes in the order they were first added.
const std::vector<SpriteShape>& spriteShapes();

}  // namespace tz::quarn::platform
