#pragma once
// The effects and clips every level template shares, made once: hazards, pickups and the
// level end all take theirs from here.
#include "platform/audio/audio_clip.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::game {

struct LevelShared {
    platform::ParticleEffect enemyDeath;
    platform::ParticleEffect obstacleBreak;
    platform::ParticleEffect ironFall;
    platform::ParticleEffect wallBreak;
    platform::ParticleEffect coin;
    platform::ParticleEffect confetti;
    platform::AudioClip enemyHit;
    platform::AudioClip obstacleHit;
    platform::AudioClip wallBreakSound;
    platform::AudioClip coinSound;
    platform::AudioClip clap;
};

const LevelShared& levelShared();

}  // namespace tz::quarn::game
