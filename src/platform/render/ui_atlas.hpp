#pragma once
// The one texture everything on screen is drawn from: a block of full coverage for plain
// colour, the named sprite shapes and the baked font. One texture for all of it is what
// lets a whole frame go out in a handful of draw calls.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/alpha_image.hpp"
#include "platform/render/sprite_shapes.hpp"
#include "platform/render/text_font.hpp"

namespace tz::quarn::platform {

class UiAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kCell = 128;
    // The atlas's height to start with; a font that does not fit gets twice, then four times it.
    static constexpr int kFirstHeight = 512;

    // Draws the shapes and bakes the font (empty bytes: no text). When the font cannot be
    // used the shapes are still built, text draws nothing and `error` says why.
    bool build(const std::string& fontBytes, std::string& error);
    // The shapes alone, ahead of build() (which then bakes only the font, unless the font
    // needs a taller atlas): for a host that splits its start into short parts, two shapes
    // a call; true while shapes are left for another call.
    bool drawShapesFirst();

    const AlphaImage& image() const { return image_; }
    // Coordinates inside the fully covered block: any point of it gives full coverage.
    UvRect white() const { return white_; }
    // The frame of a named sprite; names the atlas does not draw get the first shape.
    const SpriteFrame& sprite(const std::string& name) const;
    bool hasSprite(const std::string& name) const;
    const TextFont& font() const { return font_; }

private:
    void drawShapes();
    // The white block, before the shapes; then the shape of that index into its cell, or
    // false when there is none (or no cell is left for it).
    void beginShapes();
    bool drawShape(std::size_t index);

    AlphaImage image_;
    UvRect white_;
    SpriteFrame plain_;
    std::vector<std::pair<std::string, SpriteFrame>> sprites_;
    TextFont font_;
    bool shapesDrawn_ = false;  // by drawShapesFirst(), for build() to take
    std::size_t shapesAhead_ = 0;  // the next shape drawShapesFirst() draws (0: none begun)
};

}  // namespace tz::quarn::platform
