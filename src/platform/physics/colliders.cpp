#include <cstring>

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

namespace {

// Same bits, not same value: a signed zero or a NaN makes a different shape.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void BoxCollider::refreshShape() const {
    const std::uint64_t stamp = transform().worldStamp();
    if (stamp == shapeStamp_ && sameBits(center, shapeCenter_) && sameBits(size, shapeSize_)) return;
    shape_ = worldBox(transform().localToWorldMatrix(), center, size);
    shapeStamp_ = stamp;
    shapeCenter_ = center;
    shapeSize_ = size;
    ++shapeVersion_;
}

void SphereCollider::refreshShape() const {
    const std::uint64_t stamp = transform().worldStamp();
    if (stamp == shapeStamp_ && sameBits(center, shapeCenter_) && sameBits(radius, shapeRadius_)) return;
    shape_ = worldSphere(transform().localToWorldMatrix(), center, radius);
    shapeStamp_ = stamp;
    shapeCenter_ = center;
    shapeRadius_ = radius;
    ++shapeVersion_;
}

}  // namespace tz::quarn::platform
