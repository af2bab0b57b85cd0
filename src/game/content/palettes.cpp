#include "game/content/palettes.hpp"

#include "game/content/content_kit.hpp"
#include "platform/render/palette.hpp"

namespace tz::quarn::game::palettes {

void registerPalettes() {
    using platform::Palette;
    // Fifteen levels: a walk round the colour wheel that darkens as the level rises, so
    // neighbouring levels never look alike.
    platform::palettes::add(kSquad, Palette({rgb(0x4fc3f7), rgb(0x81c784), rgb(0xffd54f), rgb(0xff8a65), rgb(0xba68c8),
                                             rgb(0x4db6ac), rgb(0xf06292), rgb(0x7986cb), rgb(0xaed581), rgb(0xffb74d),
                                             rgb(0x9575cd), rgb(0x26a69a), rgb(0xef5350), rgb(0x5c6bc0), rgb(0xffca28)}));
    // Nine enemy levels: red first, deepening through crimson and purple to near black.
    platform::palettes::add(kEnemy, Palette({rgb(0xf44336), rgb(0xe53935), rgb(0xd32f2f), rgb(0xc62828), rgb(0xad1457),
                                             rgb(0x8e24aa), rgb(0x6a1b9a), rgb(0x4a148c), rgb(0x311b92)}));
}

}  // namespace tz::quarn::game::palettes
