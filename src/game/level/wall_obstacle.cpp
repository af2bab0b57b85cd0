/*
 * Swaps an intact wall for its rubble when it dies, with a sound and a particle burst, while a hit
 * it survives shows only the hit effect.
 */
#include "game/level/wall_obstacle.hpp"

#include "game/app/effect_lift.hpp"
#include "game/squad/player.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::game {

void WallObstacle::setContent(Content content) {
    _unbroken = std::move(content.unbroken);
    _broken = std::move(content.broken);
    _hitParticle = std::move(content.hitParticle);
    _hitSound = std::move(content.hitSound);
}


void WallObstacle::ShowHit(Player& unit) { SpawnHitEffect(unit); }

void WallObstacle::prepareForPlay() { platform::prepareEffect(scene(), _hitParticle); }

void WallObstacle::Death() {
    // When markDead refuses, nothing below runs, so a repeated call cannot replay the sound and
    // burst or swap the models again.
    if (!markDead()) return;
    if (auto* col = _col.get()) col->setEnabled(false);
    playOnShared(_audioSource, _hitSound);
    platform::spawnEffect(scene(), _hitParticle, transform().position() + kEffectLift);
    if (auto* whole = _unbroken.get()) whole->setActive(false);
    if (auto* rubble = _broken.get()) rubble->setActive(true);
}

}  // namespace tz::quarn::game
