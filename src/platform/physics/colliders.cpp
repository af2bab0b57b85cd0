#include <type_traits>
#include <variant>

#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/physics_world.hpp"

namespace tz::quarn::platform {

// Known to the world from its creation, though it may join later: the room for it is then
// taken with the scene, not when it is first switched on in play.
void Collider::onCreate() { scene().system<PhysicsWorld>().expectCollider(); }

void Collider::onEnable() {
    transform().watchChanges();
    scene().system<PhysicsWorld>().add(*this);
}

void Collider::noteShapeChange() {
    shapeStamp_ = 0;  // no transform has stamp 0
    transform().noteChange();
}

void Collider::refreshShape() const {
    const std::uint64_t stamp = transform().worldStamp();
    if (stamp == shapeStamp_) return;
    shapeStamp_ = stamp;
    const WorldShape shape = makeShape(transform().localToWorldMatrix());
    // A sphere turning about its centre, or a parent moved and moved back, keeps its shape:
    // the world then has nothing to search again.
    auto sameAsKept = [this](const auto& now) {
        using Kind = std::decay_t<decltype(now)>;
        return sameBits(now, std::get<Kind>(shape_));
    };
    if (shape.index() == shape_.index() && std::visit(sameAsKept, shape)) return;
    shape_ = shape;
    ++shapeVersion_;
}

void Collider::onDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->remove(*this);
}

}  // namespace tz::quarn::platform
