#pragma once
// A breakable object on the track. It vanishes when it breaks; some leave a fallen piece
// behind, turned half round.
#include <optional>

#include "game/level/abs_enemy.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/ref.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::game {

class Obstacle : public AbsEnemy {
public:
    struct Content {
        std::optional<platform::Prefab> downIron;  // the fallen piece, when there is one
        platform::ParticleEffect ironParticle;
        platform::ParticleEffect obstacleParticle;
        platform::AudioClip hitClip;
    };
    void setContent(Content content);

    void UpdateHealth(std::int32_t damage) override;
    // Sets the trigger "Hit" on the obstacle's animation controller.
    void PlayHitAnim();
    void Death() override;
    HazardKind Kind() const override { return HazardKind::Obstacle; }
    // The unit's hit effect, then its hit animation.
    void ShowHit(Player& unit) override;

    bool HasDownIron() const { return _downIron.has_value(); }

protected:
    void prepareForPlay() override;

private:
    // Whether the fall leaves a piece behind, and the fall's effect: the piece's when so.
    bool leavesPiece() const;
    const platform::ParticleEffect& fallEffect() const;
    // The fallen piece, switched off, built on first need.
    platform::GameObject& fallenPiece();

    std::optional<platform::Prefab> _downIron;
    // The fallen piece, built switched off with the obstacle and shown when it falls.
    platform::Ref<platform::GameObject> _fallenPiece;
    platform::ParticleEffect _ironParticle;
    platform::ParticleEffect _obstacleParticle;
    platform::AudioClip _hitClip;
};

}  // namespace tz::quarn::game
