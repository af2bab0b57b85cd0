#include "game/content/palettes.hpp"

#include "game/content/content_kit.hpp"
#include "platform/render/palette.hpp"

namespace tz::quarn::game::palettes {

void registerPalettes() {
    using platform::Palette;
    // Fifteen levels, no two alike, and none in the reds and purples of the enemies: sky,
    // green, yellow, orange, cyan, lime, blue, teal, brown, white, forest, amber, steel,
    // pink and black.
    platform::palettes::add(kSquad, Palette({rgb(0x4fc3f7), rgb(0x81c784), rgb(0xffd54f), rgb(0xff8a3d), rgb(0x26c6da),
                                             rgb(0xd4e157), rgb(0x1e88e5), rgb(0x00897b), rgb(0x8d6e63), rgb(0xeceff1),
                                             rgb(0x2e7d32), rgb(0xffb300), rgb(0x546e7a), rgb(0xf8bbd0), rgb(0x212121)}));
    // Nine enemy levels: red first, deepening through crimson and purple to near black.
    platform::palettes::add(kEnemy, Palette({rgb(0xf44336), rgb(0xe53935), rgb(0xd32f2f), rgb(0xc62828), rgb(0xad1457),
                                             rgb(0x8e24aa), rgb(0x6a1b9a), rgb(0x4a148c), rgb(0x311b92)}));
}

}  // namespace tz::quarn::game::palettes
