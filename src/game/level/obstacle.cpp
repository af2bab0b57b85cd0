#include "game/level/obstacle.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::game {

void Obstacle::setContent(Content content) {
    _downIron = std::move(content.downIron);
    _ironParticle = std::move(content.ironParticle);
    _obstacleParticle = std::move(content.obstacleParticle);
    _hitClip = std::move(content.hitClip);
}

void Obstacle::UpdateHealth(std::int32_t damage) {
    playOnShared(_audioSource, _hitClip);
    AbsEnemy::UpdateHealth(damage);
}

void Obstacle::PlayHitAnim() {
    if (auto* animator = _animator.get()) animator->setTrigger("Hit");
}

void Obstacle::Death() {
    if (!markDead()) return;
    const platform::Vec3 at = transform().position();
    const platform::ParticleEffect* effect = &_obstacleParticle;
    if (_downIron && _downIron->valid()) {
        platform::GameObject& piece = _downIron->instantiate(scene(), at);
        piece.transform().setRotation(glm::angleAxis(glm::radians(180.0f), platform::Vec3(0.0f, 1.0f, 0.0f)));
        effect = &_ironParticle;
    }
    platform::spawnEffect(scene(), *effect, at + platform::Vec3(0.0f, 0.5f, 0.0f));
    scene().destroy(gameObject());
}

}  // namespace tz::quarn::game
