#include "platform/particles/particle_system.hpp"

#include "platform/core/draw_list.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

void ParticleSystem::onEnable() { DrawList::join(Drawable::Particles, *this); }
void ParticleSystem::onDisable() { DrawList::leave(Drawable::Particles, *this); }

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

void ParticleBurst::onFinished() { scene().system<BurstPool>().park(gameObject()); }

namespace {

bool sameEffect(const ParticleEffect& a, const ParticleEffect& b) {
    return a.name == b.name && a.lifetime == b.lifetime && a.kind == b.kind && a.color == b.color &&
           a.particleCount == b.particleCount && a.size == b.size && a.speed == b.speed;
}

}  // namespace

void BurstPool::park(GameObject& object) {
    if (object.destroyRequested()) return;
    object.setActive(false);
    parked_.push_back(object.ref());
}

GameObject* BurstPool::take(const ParticleEffect& effect) {
    for (auto it = parked_.begin(); it != parked_.end(); ++it) {
        GameObject* object = it->get();
        const ParticleBurst* burst = object ? object->getComponent<ParticleBurst>() : nullptr;
        if (!burst || object->destroyRequested() || object->activeSelf() || !sameEffect(burst->effect(), effect)) {
            continue;
        }
        parked_.erase(it);
        return object;
    }
    // Forget what was destroyed meanwhile, so the list stays as long as the effects in flight.
    std::erase_if(parked_, [](const Ref<GameObject>& r) { return !r || r->destroyRequested(); });
    return nullptr;
}

GameObject* spawnEffect(Scene& scene, const ParticleEffect& effect, const Vec3& position, const Quat& rotation) {
    if (!effect.valid()) {
        scene.engine().log().warning("particle effect without a template was not spawned");
        return nullptr;
    }
    // Every burst comes out of the pool: one made now when none of this effect is waiting.
    BurstPool& pool = scene.system<BurstPool>();
    GameObject* object = pool.take(effect);
    if (!object) {
        prepareEffect(scene, effect);
        object = pool.take(effect);
    }
    // A burst that rode along with something (parented after its spawn) is a root again.
    if (object->transform().parent()) object->transform().setParent(nullptr, false);
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    object->setActive(true);
    // A new burst plays as it is first switched on; a finished one is started here.
    ParticleBurst* burst = object->getComponent<ParticleBurst>();
    if (!burst->isPlaying()) burst->play();
    return object;
}

void prepareEffect(Scene& scene, const ParticleEffect& effect, std::size_t count) {
    if (!effect.valid()) return;  // spawning it would only warn
    scene.system<EffectRecord>();
    BurstPool& pool = scene.system<BurstPool>();
    for (std::size_t i = 0; i < count; ++i) {
        Scene::BuildBlock block(scene);
        GameObject& root = scene.createObject(effect.name);
        root.setActive(false);  // created on its first spawn, and played then
        root.addComponent<ParticleBurst>(effect);
        pool.park(root);
    }
}

}  // namespace tz::quarn::platform
