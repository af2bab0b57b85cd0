#include "game/level/wall_obstacle.hpp"

#include "game/content/feedback_fx.hpp"
#include "game/app/effect_lift.hpp"
#include "game/squad/player.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::game {


void WallObstacle::ShowHit(Player& unit) { SpawnHitEffect(unit); }

void WallObstacle::prepareForPlay() { platform::prepareEffect(scene(), _hitParticle); }

void WallObstacle::Death() {
    if (!markDead()) return;
    if (auto* col = _col.get()) col->setEnabled(false);
    playOnShared(_audioSource, _hitSound);
    platform::spawnEffect(scene(), _hitParticle, transform().position() + kEffectLift);
    feedback::fall(scene(), transform().position(), true);
    if (auto* whole = _unbroken.get()) whole->setActive(false);
    if (auto* rubble = _broken.get()) rubble->setActive(true);
}

}  // namespace tz::quarn::game
