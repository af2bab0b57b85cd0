#pragma once
// The common part of the three hazard kinds: a level shown on a floating label, and the
// health and damage that follow from it. Hazards never act on their own: a unit that bumps
// into one deals its damage through UpdateHealth and reads Damage and Health back (the
// unit's side of a bump is IHazard).
#include <cstdint>

#include "game/app/balance.hpp"
#include "game/squad/hazard.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::game {

// What every kind's builder hands over: the hit animation, the level label and the solid
// collider.
struct AbsEnemyParts {
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::WorldLabel> _levelText;
    platform::Ref<platform::Collider> _col;
};

class AbsEnemy : public platform::Component, public IHazard, public platform::WithParts<AbsEnemyParts> {
public:
    // The same for all kinds and not tunable in the scene: the set-up takes them from the
    // balance the engine plays.
    std::int32_t _baseHealth = HazardBalance{}.baseHealth;
    std::int32_t _baseDamage = HazardBalance{}.baseDamage;
    std::int32_t _healthIncrease = HazardBalance{}.healthIncrease;
    std::int32_t _damageIncrease = HazardBalance{}.damageIncrease;

    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t level) { _level = level; }
    std::int32_t Health() const override { return _health; }
    // Stores the value; 0 or less is death.
    void SetHealth(std::int32_t health);
    std::int32_t Damage() const override { return _damage; }
    void SetDamage(std::int32_t damage) { _damage = damage; }
    const platform::Ref<platform::Animator>& Animator() const { return _animator; }
    void SetAnimator(platform::Ref<platform::Animator> animator) { _animator = std::move(animator); }
    const platform::Ref<platform::WorldLabel>& LevelText() const { return _levelText; }
    void SetLevelText(platform::Ref<platform::WorldLabel> label) { _levelText = std::move(label); }
    const platform::Ref<platform::Collider>& Col() const { return _col; }
    void SetCol(platform::Ref<platform::Collider> col) { _col = std::move(col); }

    // A hit for `damage`; each kind adds its own sound.
    void UpdateHealth(std::int32_t damage) override;
    virtual void Death() = 0;

    // Death has run (an enemy or obstacle is then on its way out, a wall lies broken).
    bool IsDead() const { return _dead; }
    // Whether the set-up of the first active frame has run.
    bool IsSetUp() const { return _setUp; }

protected:
    void onFirstFrame() override;
    // Set-up step of the kind, after health and damage (the enemy's body look).
    virtual void applyLevelLook() {}
    // Set-up step of the kind, before health: builds what its hits and its death will
    // show, so that the fight itself makes no new objects.
    virtual void prepareForPlay() {}
    // The hit effect of `unit` over this hazard, not parented.
    void SpawnHitEffect(Player& unit) const;
    // The audio source of the object tagged "Sound", or empty.
    platform::Ref<platform::AudioSource> findSharedSound() const;
    void playOnShared(const platform::Ref<platform::AudioSource>& source, const platform::AudioClip& clip,
                      float pitch = 1.0f) const;
    // Marks the hazard dead once; false when it already was.
    bool markDead();

    std::int32_t _level = 1;
    std::int32_t _health = 0;
    std::int32_t _damage = 0;
    platform::Ref<platform::AudioSource> _audioSource;

private:
    bool _setUp = false;
    bool _dead = false;
};

}  // namespace tz::quarn::game
