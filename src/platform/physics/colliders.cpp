#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace tz::quarn::platform {

void Collider::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->remove(*this);
}

WorldShape BoxCollider::worldShape() const { return worldBox(transform().localToWorldMatrix(), center, size); }

WorldShape SphereCollider::worldShape() const {
    return worldSphere(transform().localToWorldMatrix(), center, radius);
}

}  // namespace tz::quarn::platform
