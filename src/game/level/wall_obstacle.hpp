#pragma once
// A wall across the track. It breaks rather than vanishing: its collider goes off so that
// units pass, and the rubble stays in the scene.
#include "game/level/abs_enemy.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game_object.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::game {

class WallObstacle : public AbsEnemy {
public:
    struct Content {
        platform::Ref<platform::GameObject> unbroken;
        platform::Ref<platform::GameObject> broken;
        platform::ParticleEffect hitParticle;
        platform::AudioClip hitSound;
    };
    void setContent(Content content);

    // No sound: the wall's sound belongs to its death.
    void UpdateHealth(std::int32_t damage) override { AbsEnemy::UpdateHealth(damage); }
    void Death() override;
    HazardKind Kind() const override { return HazardKind::Wall; }
    // Walls have no hit animation: the unit's hit effect only.
    void ShowHit(Player& unit) override;

protected:
    void prepareForPlay() override;

private:
    platform::Ref<platform::GameObject> _unbroken;
    platform::Ref<platform::GameObject> _broken;
    platform::ParticleEffect _hitParticle;
    platform::AudioClip _hitSound;
};

}  // namespace tz::quarn::game
