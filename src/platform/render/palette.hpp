#pragma once
// Palette textures: a stack of horizontal colour bands, each kBandHeight of the texture's
// height, the first band at the top. A material whose "_BaseMap" names a palette takes
// one band for its whole surface: the band whose top edge sits at the vertical texture
// offset, so stepping the offset down by one band height moves to the next colour. With
// offset y = 1 the first band shows, 0.935 the second, and so on; offsets wrap around the
// texture as a repeating texture does.
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class Palette {
public:
    static constexpr float kBandHeight = 0.065f;

    Palette() = default;
    explicit Palette(std::vector<Color> bands) : bands_(std::move(bands)) {}

    const std::vector<Color>& bands() const { return bands_; }
    // Index of the band shown at this vertical offset; 0 for an empty palette.
    int bandAt(float offsetY) const;
    // The colour shown at this vertical offset; white for an empty palette.
    Color colorAt(float offsetY) const;

private:
    std::vector<Color> bands_;
};

// The palettes materials can name, by name. Content adds its palettes before anything is
// drawn; the renderer only looks them up.
namespace palettes {

// Keeps `palette` under `name`, in place of any palette of that name.
void add(const std::string& name, Palette palette);
// The palette of this name, or nullptr when there is none.
const Palette* find(const std::string& name);

}  // namespace palettes
}  // namespace tz::quarn::platform
