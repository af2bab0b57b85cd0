/*
 * Brings a hazard from its first active frame to its death. Set-up reads the balance and the saved
 * level, works out the hazard's own level from them, and derives health and damage from that. Hits
 * come in through UpdateHealth and pass on to SetHealth, where zero or less calls the kind's
 * Death, and markDead tells the first such call from later ones.
 */
#include "game/level/abs_enemy.hpp"

#include <string>

#include "game/app/balance_cache.hpp"
#include "game/app/effect_lift.hpp"
#include "game/app/saved_keys.hpp"
#include "game/app/shared_sound.hpp"
#include "game/level/hazard_stats.hpp"
#include "game/squad/player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::game {

// Death runs inside this call, each time the stored value is zero or less, so an override has to
// guard itself with markDead.
void AbsEnemy::SetHealth(std::int32_t health) {
    _health = health;
    if (_health <= 0) Death();
}

void AbsEnemy::UpdateHealth(std::int32_t damage) {
    // Held to the 32-bit range: an edited save file can make both sides huge.
    const std::int64_t left = static_cast<std::int64_t>(_health) - damage;
    SetHealth(left < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(left));
}

void AbsEnemy::onFirstFrame() {
    _setUp = true;
    const HazardBalance& balance = BalanceCache::of(engine()).current().hazard;
    _baseHealth = balance.baseHealth;
    _baseDamage = balance.baseDamage;
    _healthIncrease = balance.healthIncrease;
    _damageIncrease = balance.damageIncrease;
    const std::int32_t storedLevel = engine().get<platform::PrefStore>().getInt(saved_keys::kLevel, 1);
    // The label, health and damage all read _level, so it is settled before them.
    _level = RaisedHazardLevel(_level, storedLevel, balance);
    if (auto* label = _levelText.get()) label->setText(std::to_string(_level));
    // Looked up before the health, so that a hazard dying at set-up still has its sound.
    _audioSource = findSharedSound();
    // Has to come before SetHealth, which can run Death at once and so need what this step builds.
    prepareForPlay();
    SetHealth(StatForLevel(_baseHealth, _healthIncrease, _level));
    _damage = StatForLevel(_baseDamage, _damageIncrease, _level);
    applyLevelLook();
}

void AbsEnemy::SpawnHitEffect(Player& unit) const {
    platform::spawnEffect(scene(), unit.HitParticle(), transform().position() + kEffectLift);
}

platform::Ref<platform::AudioSource> AbsEnemy::findSharedSound() const {
    return game::findSharedSound(scene());
}

void AbsEnemy::playOnShared(const platform::Ref<platform::AudioSource>& source, const platform::AudioClip& clip,
                            float pitch) const {
    if (auto* s = source.get(); s && clip.valid()) s->playOneShot(clip, 1.0f, pitch);
}

bool AbsEnemy::markDead() {
    if (_dead) return false;
    _dead = true;
    return true;
}

}  // namespace tz::quarn::game
