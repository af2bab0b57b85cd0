#include "platform/render/palette.hpp"

#include <cmath>
#include <map>

namespace tz::quarn::platform {

int Palette::bandAt(float offsetY) const {
    if (bands_.empty() || !std::isfinite(offsetY)) return 0;
    // Sample half a band below the top edge the offset names, so that the rounding of
    // single-precision offsets (0.935 is not exact) never lands on a band boundary.
    float v = offsetY - 0.5f * kBandHeight;
    v -= std::floor(v);
    auto fromTop = static_cast<int>(std::floor((1.0f - v) / kBandHeight));
    if (fromTop < 0) fromTop = 0;
    // The texture's last, partial band repeats the last colour.
    int last = static_cast<int>(bands_.size()) - 1;
    return fromTop > last ? last : fromTop;
}

Color Palette::colorAt(float offsetY) const {
    if (bands_.empty()) return Color{};
    return bands_[static_cast<std::size_t>(bandAt(offsetY))];
}

namespace palettes {

namespace {

// A map, so that the palettes found stay where they are while others are added.
std::map<std::string, Palette>& library() {
    static std::map<std::string, Palette> palettes;
    return palettes;
}

}  // namespace

void add(const std::string& name, Palette palette) { library()[name] = std::move(palette); }

const Palette* find(const std::string& name) {
    auto it = library().find(name);
    return it == library().end() ? nullptr : &it->second;
}

}  // namespace palettes
}  // namespace tz::quarn::platform
