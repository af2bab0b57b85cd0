#pragma once
// Confetti and a clap for the first unit that comes near the end; later arrivals get none.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::game {

struct LevelEndCelebrateParts {
    std::vector<platform::Ref<platform::ParticleSystem>> _confettiParticle;
    platform::AudioClip _clapSound;
};

class LevelEndCelebrate : public platform::Component, public platform::WithParts<LevelEndCelebrateParts> {
public:
    bool IsConfettiPlay() const { return _isConfettiPlay; }

    void onTriggerEnter(platform::Collider& mine, platform::Collider& other) override;

protected:
    void onFirstFrame() override;

private:
    platform::Ref<platform::AudioSource> _audioSource;
    bool _isConfettiPlay = false;
};

}  // namespace tz::quarn::game
