/*
 * Breaks an obstacle and, where it has a usable prefab, leaves a piece in its place.
 * prepareForPlay builds that piece ahead and readies the effect, so that Death has only to place
 * and show it. leavesPiece decides both the piece and the effect, which keeps the two in step.
 */
#include "game/level/obstacle.hpp"

#include "game/app/effect_lift.hpp"
#include "game/content/animations.hpp"
#include "game/squad/player.hpp"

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
    if (auto* animator = _animator.get()) animator->setTrigger(animations::kHit);
}


void Obstacle::ShowHit(Player& unit) {
    SpawnHitEffect(unit);
    PlayHitAnim();
}

// A prefab that is present but not valid counts as no piece, so this can be false while
// HasDownIron is true.
bool Obstacle::leavesPiece() const { return _downIron && _downIron->valid(); }

const platform::ParticleEffect& Obstacle::fallEffect() const {
    return leavesPiece() ? _ironParticle : _obstacleParticle;
}

platform::GameObject& Obstacle::fallenPiece() {
    if (platform::GameObject* built = _fallenPiece.get()) return *built;
    // Switched off inside the build, so that its parts start when it falls.
    platform::Scene::BuildBlock block(scene());
    platform::GameObject& piece = _downIron->instantiate(scene(), transform().position());
    piece.setActive(false);
    _fallenPiece = piece.ref();
    return piece;
}

void Obstacle::prepareForPlay() {
    platform::prepareEffect(scene(), fallEffect());
    if (leavesPiece()) fallenPiece();
}

void Obstacle::Death() {
    // A false from markDead ends the call before a piece, an effect or the destroy can happen.
    if (!markDead()) return;
    const platform::Vec3 at = transform().position();
    if (leavesPiece()) {
        // Built at set-up, or now by an obstacle that falls before it was set up.
        platform::GameObject& piece = fallenPiece();
        // The piece was placed where the obstacle stood when it was built, so it is moved to where
        // the obstacle stands now.
        piece.transform().setPosition(at);
        piece.transform().setRotation(glm::angleAxis(glm::radians(180.0f), platform::Vec3(0.0f, 1.0f, 0.0f)));
        piece.setActive(true);
        // Lets go of the piece, which stays in the scene. fallEffect looks at the prefab, not at
        // this reference, so its choice below is unchanged.
        _fallenPiece = {};
    }
    platform::spawnEffect(scene(), fallEffect(), at + kEffectLift);
    scene().destroy(gameObject());
}

}  // namespace tz::quarn::game
