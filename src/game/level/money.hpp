#pragma once
// A coin on the track. A running unit's trigger volume collects it; the pickup remembers in
// the preference store ("CollectMoney" + its index) that it is gone, so a restart of the
// same level does not offer it again.
#include <cstdint>
#include <string>

#include "game/app/balance.hpp"
#include "game/app/saved_keys.hpp"
#include "game/squad/pickup.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::game {

struct MoneyParts {
    std::int32_t _moneyCount = EconomyBalance{}.pickupValue;
    platform::ParticleEffect _collectParticle;
    platform::AudioClip _hitSound;
};

class Money : public platform::Component, public IPickup, public platform::WithParts<MoneyParts> {
public:
    // A pickup's value when nothing sets one; level content gives every pickup the
    // template's value or the balance's.
    static constexpr std::int32_t kDefaultMoneyCount = EconomyBalance{}.pickupValue;
    static constexpr float kCollectEffectRise = 0.15f;

    std::int32_t MoneyCount() const override { return _moneyCount; }
    std::int32_t ID() const { return _id; }
    void SetID(std::int32_t id) { _id = id; }
    // The persisted flag: 1 collected, 0 (or no entry) present.
    std::int32_t CollectMoney() const;
    bool HasCollectMoney() const;
    void SetCollectMoney(std::int32_t value);
    static std::string CollectMoneyKey(std::int32_t id) { return saved_keys::collectMoney(id); }

    // Burst, sound, the flag, and the pickup leaves the track.
    void Collect() override;

protected:
    void onFirstFrame() override;

private:
    std::int32_t _id = 0;
    platform::Ref<platform::AudioSource> _audioSource;
};

}  // namespace tz::quarn::game
