#pragma once
// Particle systems on scene objects. A ParticleSystem placed in the scene plays when asked
// and stops by itself after its effect's lifetime in game time (it waits while the game is
// paused); its object stays. A ParticleBurst is the copy made by spawnEffect: it plays at
// once and, when the effect is over, its object is switched off and kept for the next
// spawn of the same effect, so that effects during play cost no new objects.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::platform {

class GameObject;
class Scene;

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleEffect effect) : effect_(std::move(effect)) {}

    const ParticleEffect& effect() const { return effect_; }
    void setEffect(ParticleEffect effect) { effect_ = std::move(effect); }

    // Starts the effect from its beginning (again, if it was playing).
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Game seconds since play(); the renderer animates the particles from it.
    double age() const;

protected:
    void onFrame() override;
    void onEnable() final;
    void onDisable() final;
    // The effect has run its lifetime.
    virtual void onFinished() {}

private:
    ParticleEffect effect_;
    bool playing_ = false;
    double startTime_ = 0.0;
};

class ParticleBurst : public ParticleSystem {
public:
    explicit ParticleBurst(ParticleEffect effect) : ParticleSystem(std::move(effect)) {}

protected:
    void onCreate() override { play(); }
    void onFinished() override;
};

// One effect that started playing, as the scene remembers it for tests and the driver.
struct PlayedEffect {
    std::string name;
    Vec3 position{0.0f};
    double time = 0.0;     // game time
    bool spawned = false;  // a copy made by spawnEffect (rather than a scene system played)
};

class EffectRecord : public SceneSystem {
public:
    // Room for a level's worth of effects taken with the scene, not during play.
    explicit EffectRecord(Scene&) { played_.reserve(512); }
    FramePhases steppedPhases() const override { return 0; }
    const std::vector<PlayedEffect>& played() const { return played_; }
    void add(PlayedEffect e) { played_.push_back(std::move(e)); }

private:
    std::vector<PlayedEffect> played_;
};

// Finished bursts waiting to be spawned again, by effect.
class BurstPool : public SceneSystem {
public:
    explicit BurstPool(Scene&) { parked_.reserve(32); }
    FramePhases steppedPhases() const override { return 0; }
    void park(GameObject& object);
    // A parked burst object of an equal effect, taken out of the pool, or nullptr.
    GameObject* take(const ParticleEffect& effect);

private:
    std::vector<Ref<GameObject>> parked_;
};

// Builds `count` bursts of `effect` now and parks them, switched off, for spawnEffect: a
// component that may spawn an effect during play calls it while the scene is built, so
// that the spawn finds an object ready instead of making one.
void prepareEffect(Scene& scene, const ParticleEffect& effect, std::size_t count = 1);

// Copies `effect` into the scene as a root object (named after the effect) at a world
// position and rotation, playing at once: a finished burst of an equal effect when there is
// one, else a new object. An invalid template spawns nothing and returns nullptr, so an
// unset scene reference costs a warning, not a crash.
GameObject* spawnEffect(Scene& scene, const ParticleEffect& effect, const Vec3& position,
                        const Quat& rotation = identityRotation());

}  // namespace tz::quarn::platform
