/*
 * Gives the common hazard its enemy behaviour: a sound per hit, a hit animation and effect, a body
 * texture shifted by level, and a death that removes the object. A fatal hit runs through
 * AbsEnemy::UpdateHealth into Death, which leaves an effect in the scene and destroys the object.
 */
#include "game/level/enemy.hpp"

#include "game/app/effect_lift.hpp"
#include "game/content/animations.hpp"
#include "game/level/hazard_stats.hpp"
#include "game/squad/player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::game {

void Enemy::setContent(Content content) {
    _deathParticle = std::move(content.deathParticle);
    _meshRenderer = std::move(content.meshRenderer);
    _hitClip = std::move(content.hitClip);
}

void Enemy::UpdateHealth(std::int32_t damage) {
    // Comes before the base call, which may end in Death and destroy this enemy.
    playOnShared(_audioSource, _hitClip);
    AbsEnemy::UpdateHealth(damage);
}

void Enemy::PlayHitAnim(const std::string& animName) {
    if (auto* animator = _animator.get()) animator->setTrigger(animName);
}

void Enemy::Death() {
    // Further hits at zero health or below reach this point again.
    if (!markDead()) return;
    platform::spawnEffect(scene(), _deathParticle, transform().position() + kEffectLift);
    scene().destroy(gameObject());
}


void Enemy::ShowHit(Player& unit) {
    PlayHitAnim(animations::kHit);
    SpawnHitEffect(unit);
}

void Enemy::prepareForPlay() { platform::prepareEffect(scene(), _deathParticle); }

void Enemy::applyLevelLook() {
    // The renderer's own material copy: other enemies keep their looks.
    if (auto* body = _meshRenderer.get()) {
        body->material().setTextureOffset(platform::kBaseMap, platform::Vec2(0.0f, EnemyTextureOffsetY(_level)));
    }
}

}  // namespace tz::quarn::game
