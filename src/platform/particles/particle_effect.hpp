#pragma once
// A particle-effect template: what the renderer needs to draw a burst, and how long it
// lasts. Templates are values set in the scene content; every spawn copies one.
#include <string>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

enum class ParticleKind {
    Burst,     // a puff of particles flying outwards (landings, merges, hits)
    Sparkle,   // a few bright points rising (collected money)
    Confetti,  // pieces thrown up that flutter down (level end)
};

struct ParticleEffect {
    std::string name;
    float lifetime = 1.0f;  // game seconds from play to the end of the effect
    ParticleKind kind = ParticleKind::Burst;
    Color color{};
    int particleCount = 16;
    float size = 0.15f;     // world units per particle
    float speed = 2.0f;     // world units per second at the start

    // A template without a name is an unset scene reference.
    bool valid() const { return !name.empty(); }
};

}  // namespace tz::quarn::platform
