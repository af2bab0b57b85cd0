#include "platform/particles/particle_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

void ParticleSystem::play() {
    playing_ = true;
    startTime_ = engine().time().time;
    scene().system<EffectRecord>().add(
        {effect_.name, transform().position(), startTime_, dynamic_cast<ParticleBurst*>(this) != nullptr});
}

double ParticleSystem::age() const { return playing_ ? engine().time().time - startTime_ : 0.0; }

void ParticleSystem::onFrame() {
    // Game time: a paused game (time scale 0) keeps its effects on screen until it resumes.
    if (playing_ && age() >= static_cast<double>(effect_.lifetime)) {
        playing_ = false;
        onFinished();
    }
}

void ParticleBurst::onFinished() { scene().destroy(gameObject()); }

GameObject* spawnEffect(Scene& scene, const ParticleEffect& effect, const Vec3& position, const Quat& rotation) {
    if (!effect.valid()) {
        scene.engine().log().warning("particle effect without a template was not spawned");
        return nullptr;
    }
    Scene::BuildBlock block(scene);
    GameObject& root = scene.createObject(effect.name);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    root.addComponent<ParticleBurst>(effect);
    return &root;
}

}  // namespace tz::quarn::platform
