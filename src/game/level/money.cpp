/*
 * Plays out the taking of a coin: the first frame finds the shared sound source and prepares the
 * burst, then Collect uses both, stores the flag and switches the object off.
 */
#include "game/level/money.hpp"

#include "game/content/feedback_fx.hpp"
#include "game/app/shared_sound.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::game {

std::int32_t Money::CollectMoney() const { return engine().get<platform::PrefStore>().getInt(CollectMoneyKey(_id)); }

bool Money::HasCollectMoney() const { return engine().get<platform::PrefStore>().has(CollectMoneyKey(_id)); }

// The key is built from _id on each call, so SetID must come first; until then the flag belongs to
// id 0.
void Money::SetCollectMoney(std::int32_t value) {
    engine().get<platform::PrefStore>().setInt(CollectMoneyKey(_id), value);
}

void Money::onFirstFrame() {
    _audioSource = findSharedSound(scene());
    platform::prepareEffect(scene(), _collectParticle);
}

void Money::Collect() {
    platform::spawnEffect(scene(), _collectParticle, transform().position() + platform::Vec3(0.0f, kCollectEffectRise, 0.0f));
    // Without a source or a valid clip the coin is still taken, silently, and no streak pitch is
    // asked for.
    if (auto* source = _audioSource.get(); source && _hitSound.valid()) {
        source->playOneShot(_hitSound, 1.0f, feedback::streakPitch(scene(), feedback::Streak::Coin));
    }
    feedback::coinTaken(scene(), transform().position(), MoneyCount());
    SetCollectMoney(1);
    gameObject().setActive(false);
}

}  // namespace tz::quarn::game
