/*
 * Keeps one process-wide list of shapes, searched by name and made on first use.
 */
#include "platform/render/sprite_shapes.hpp"

#include <algorithm>

namespace tz::quarn::platform {

namespace {

std::vector<SpriteShape>& shapes() {
    static std::vector<SpriteShape> added;
    return added;
}

}  // namespace

void addSpriteShape(SpriteShape shape) {
    auto it = std::find_if(shapes().begin(), shapes().end(), [&](const SpriteShape& s) { return s.name == shape.name; });
    if (it != shapes().end()) {
        *it = std::move(shape);
    } else {
        // Growing the vector may move its elements, so pointers into spriteShapes() must not be
        // kept across an add.
        shapes().push_back(std::move(shape));
    }
}

const std::vector<SpriteShape>& spriteShapes() { return shapes(); }

}  // namespace tz::quarn::platform
