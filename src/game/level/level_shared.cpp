/*
 * Builds the effects and sounds of the level's parts once and hands out the same set to every
 * caller.
 */
#include "game/level/level_shared.hpp"

#include "game/content/content_kit.hpp"
#include "game/content/sounds.hpp"

namespace tz::quarn::game {

const LevelShared& levelShared() {
    using platform::ParticleKind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The values are matched to the fields by position, so their order must follow the
    // declaration of LevelShared.
    static const LevelShared s{
        effect("EnemyDeath", ParticleKind::Burst, rgb(0xe57373), 20, 0.8f),
        effect("ObstacleBreak", ParticleKind::Burst, rgb(0x9e9e9e), 18, 0.8f),
        effect("IronFall", ParticleKind::Burst, rgb(0x78909c), 12, 0.6f),
        effect("WallBreak", ParticleKind::Burst, rgb(0xbcaaa4), 28, 1.0f),
        effect("CoinSparkle", ParticleKind::Sparkle, rgb(0xffd54f), 10, 0.6f),
        effect("Confetti", ParticleKind::Confetti, rgb(0xffffff), 40, 2.5f),
        platform::AudioClip{sounds::kHit},
        platform::AudioClip{sounds::kHit},
        platform::AudioClip{sounds::kWall},
        platform::AudioClip{sounds::kCoin},
        platform::AudioClip{sounds::kClap},
    };
    return s;
}

}  // namespace tz::quarn::game
