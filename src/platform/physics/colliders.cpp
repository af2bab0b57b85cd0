#include <cstring>
#include <type_traits>
#include <variant>

#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace tz::quarn::platform {

namespace {

// Same bits, not same value: a signed zero or a NaN makes a different shape.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Collider::onEnable() {
    transform().watchChanges();
    scene().system<PhysicsWorld>().add(*this);
}

void Collider::noteShapeChange() { transform().noteChange(); }

void Collider::replaceShape(const WorldShape& shape) const {
    // A sphere turning about its centre, or a parent moved and moved back, keeps its shape:
    // the world then has nothing to search again.
    const bool same = shape.index() == shape_.index() &&
                      std::visit([&](const auto& now) { return sameBits(now, std::get<std::decay_t<decltype(now)>>(shape_)); }, shape);
    if (same) return;
    shape_ = shape;
    ++shapeVersion_;
}

void Collider::onDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->remove(*this);
}


void BoxCollider::refreshShape() const {
    const std::uint64_t stamp = transform().worldStamp();
    if (stamp == shapeStamp_ && sameBits(center_, shapeCenter_) && sameBits(size_, shapeSize_)) return;
    replaceShape(worldBox(transform().localToWorldMatrix(), center_, size_));
    shapeStamp_ = stamp;
    shapeCenter_ = center_;
    shapeSize_ = size_;
}

void SphereCollider::refreshShape() const {
    const std::uint64_t stamp = transform().worldStamp();
    if (stamp == shapeStamp_ && sameBits(center_, shapeCenter_) && sameBits(radius_, shapeRadius_)) return;
    replaceShape(worldSphere(transform().localToWorldMatrix(), center_, radius_));
    shapeStamp_ = stamp;
    shapeCenter_ = center_;
    shapeRadius_ = radius_;
}

}  // namespace tz::quarn::platform
