#pragma once
// An animated figure on the track: plays a sound on every hit, and vanishes in a puff
// when it dies. Its body colour follows its level.
#include <string>

#include "game/level/abs_enemy.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tz::quarn::game {

class Enemy : public AbsEnemy {
public:
    struct Content {
        platform::ParticleEffect deathParticle;
        platform::Ref<platform::SkinnedMeshRenderer> meshRenderer;
        platform::AudioClip hitClip;
    };
    void setContent(Content content);

    void UpdateHealth(std::int32_t damage) override;
    // Sets the named trigger on the enemy's animation controller.
    void PlayHitAnim(const std::string& animName);
    void Death() override;
    HazardKind Kind() const override { return HazardKind::Enemy; }
    // Its hit animation, then the unit's hit effect.
    void ShowHit(Player& unit) override;

protected:
    void applyLevelLook() override;
    void prepareForPlay() override;

private:
    platform::ParticleEffect _deathParticle;
    platform::Ref<platform::SkinnedMeshRenderer> _meshRenderer;
    platform::AudioClip _hitClip;
};

}  // namespace tz::quarn::game
