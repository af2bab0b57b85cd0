#include "platform/render/ui_atlas.hpp"

#include <algorithm>
#include <cmath>

namespace tz::quarn::platform {

namespace {
constexpr int kWhiteSize = 8;
}

bool UiAtlas::drawShapesFirst() {
    if (shapesDrawn_) return false;
    if (shapesAhead_ == 0) {
        image_ = AlphaImage(kWidth, kFirstHeight);
        beginShapes();
    }
    if (!drawShape(shapesAhead_++) || !drawShape(shapesAhead_++)) {
        shapesAhead_ = 0;
        shapesDrawn_ = true;
        return false;
    }
    return true;
}

bool UiAtlas::build(const std::string& fontBytes, std::string& error) {
    // The font gets the rows below the shapes; a font with more glyphs gets a taller atlas.
    for (int height : {kFirstHeight, 2 * kFirstHeight, 4 * kFirstHeight}) {
        // The shapes drawn ahead (drawShapesFirst) serve the first try; every other starts clean.
        if (!shapesDrawn_ || image_.height != height) {
            image_ = AlphaImage(kWidth, height);
            drawShapes();
        }
        shapesDrawn_ = false;
        if (fontBytes.empty()) {
            font_ = TextFont();
            error = "no font";
            return false;
        }
        std::string why;
        if (font_.bake(fontBytes, image_, kCell, why)) return true;
        error = why;
        if (why.find("do not fit") == std::string::npos) break;
    }
    image_ = AlphaImage(kWidth, kFirstHeight);
    drawShapes();
    font_ = TextFont();
    return false;
}

void UiAtlas::drawShapes() {
    beginShapes();
    for (std::size_t i = 0; drawShape(i); ++i) {
    }
}

void UiAtlas::beginShapes() {
    const auto w = static_cast<float>(image_.width);
    const auto h = static_cast<float>(image_.height);
    for (int y = 0; y < kWhiteSize; ++y) {
        for (int x = 0; x < kWhiteSize; ++x) image_.at(x, y) = 255;
    }
    // Sample the middle of the block so that filtering never reaches its edge.
    white_ = {2.0f / w, 2.0f / h, (kWhiteSize - 2) / w, (kWhiteSize - 2) / h};
    plain_ = SpriteFrame{white_};
    sprites_.clear();
}

bool UiAtlas::drawShape(std::size_t index) {
    const std::vector<SpriteShape>& shapes = spriteShapes();
    const int cell = static_cast<int>(index) + 1;  // cell 0 holds the white block
    // One row of cells above the font; shapes past it draw as the first shape.
    if (index >= shapes.size() || (cell + 1) * kCell > image_.width) return false;
    const SpriteShape& shape = shapes[index];
    const auto w = static_cast<float>(image_.width);
    const auto h = static_cast<float>(image_.height);
    const int left = cell * kCell;
    const int worked = shape.mirrored ? kCell / 2 : kCell;
    for (int row = 0; row < worked; ++row) {
        for (int col = 0; col < worked; ++col) {
            // Rows run downwards; shapes are described with y up.
            float x = (static_cast<float>(col) + 0.5f) / kCell;
            float y = 1.0f - (static_cast<float>(row) + 0.5f) / kCell;
            float c = std::clamp(shape.coverage(x, y), 0.0f, 1.0f);
            const auto texel = static_cast<std::uint8_t>(std::lround(c * 255.0f));
            image_.at(left + col, row) = texel;
            if (!shape.mirrored) continue;
            // The texel centres sit evenly about the middle lines, so the mirrored points are
            // exactly 1 - x and 1 - y.
            image_.at(left + kCell - 1 - col, row) = texel;
            image_.at(left + col, kCell - 1 - row) = texel;
            image_.at(left + kCell - 1 - col, kCell - 1 - row) = texel;
        }
    }
    SpriteFrame frame;
    // Half a texel in from the cell's edge keeps neighbours out of the filtering.
    frame.uv = {(static_cast<float>(left) + 0.5f) / w, 0.5f / h, (static_cast<float>(left + kCell) - 0.5f) / w,
                (kCell - 0.5f) / h};
    frame.border = shape.border;
    frame.borderPixels = shape.borderPixels;
    sprites_.emplace_back(shape.name, frame);
    return true;
}

const SpriteFrame& UiAtlas::sprite(const std::string& name) const {
    for (const auto& [n, frame] : sprites_) {
        if (n == name) return frame;
    }
    // The first shape stands in for unknown names; without shapes, plain colour does.
    return sprites_.empty() ? plain_ : sprites_.front().second;
}

bool UiAtlas::hasSprite(const std::string& name) const {
    return std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& s) { return s.first == name; });
}

}  // namespace tz::quarn::platform
