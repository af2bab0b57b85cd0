#pragma once
// The unit's trigger volume: it catches the balls thrown to the unit and picks up the coins
// on the track, and tells the unit through its two notifications.
#include <cstdint>

#include "game/content/physics_layers.hpp"
#include "platform/core/component.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/core/listeners.hpp"

namespace tz::quarn::game {

class PlayerTrigger : public platform::Component {
public:
    static constexpr const char* _ballLayerName = layers::kBallName;

    // A ball entered the volume (its collider).
    platform::Listeners<platform::Collider&> OnBallEnter;
    // A coin entered the volume (its value); the coin is collected right after.
    platform::Listeners<std::int32_t> OnMoneyTrigger;

    void setHitParticle(platform::ParticleEffect effect) { _hitParticle = std::move(effect); }
    const platform::ParticleEffect& hitParticle() const { return _hitParticle; }

    void onTriggerEnter(platform::Collider& mine, platform::Collider& other) override;
    // Before the run of a squad of `squadSize`: a flash and room for the flashes of every
    // catch, so that catching makes no new objects.
    void PrepareForRun(std::size_t squadSize);

private:
    platform::ParticleEffect _hitParticle;
};

}  // namespace tz::quarn::game
