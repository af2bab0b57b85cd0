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

Color rgb(int hex) {
    return Color{static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
                 static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

}  // namespace

const Palette* find(const std::string& name) {
    static const std::map<std::string, Palette> library = {
        // Fifteen levels: a walk round the colour wheel that darkens as the level rises,
        // so neighbouring levels never look alike.
        {kSquad, Palette({rgb(0x4fc3f7), rgb(0x81c784), rgb(0xffd54f), rgb(0xff8a65), rgb(0xba68c8),
                          rgb(0x4db6ac), rgb(0xf06292), rgb(0x7986cb), rgb(0xaed581), rgb(0xffb74d),
                          rgb(0x9575cd), rgb(0x26a69a), rgb(0xef5350), rgb(0x5c6bc0), rgb(0xffca28)})},
        // Nine enemy levels: red first, deepening through crimson and purple to near black.
        {kEnemy, Palette({rgb(0xf44336), rgb(0xe53935), rgb(0xd32f2f), rgb(0xc62828), rgb(0xad1457),
                          rgb(0x8e24aa), rgb(0x6a1b9a), rgb(0x4a148c), rgb(0x311b92)})},
    };
    auto it = library.find(name);
    return it == library.end() ? nullptr : &it->second;
}

}  // namespace palettes
}  // namespace tz::quarn::platform
