#pragma once
// Merges two units of the same level into one of the next, on the slot of the unit that
// was dropped on.
#include "framework/core/base_manager.hpp"
#include "game/squad/player.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::game {

class MergeManager : public framework::core::BaseManager {
public:
    void setMergeParticle(platform::ParticleEffect effect) { _mergeParticle = std::move(effect); }
    const platform::ParticleEffect& mergeParticle() const { return _mergeParticle; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;
    void MergePlayers(Player& selectedPlayer, Player& onGridPlayer);

private:
    platform::ParticleEffect _mergeParticle;
};

}  // namespace tz::quarn::game
