/*
 * A finger's screen position becomes the held object's world position in two steps: dragTo builds
 * the camera ray, and pointShown resolves it to a point of which only x and z are used.
 */
#include "platform/input/drag_behaviour.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/selectable.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/camera/camera.hpp"

namespace tz::quarn::platform {

namespace {

bool isPartOf(const GameObject& object, const GameObject& whole) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &whole) return true;
    }
    return false;
}

}  // namespace

bool DragBehaviour::dragTo(const Finger& finger) {
    Camera* camera = Camera::main(scene());
    if (!camera) return false;
    // The reach bounds the collider search only; the ground plane is accepted at any distance.
    const std::optional<Vec3> shown = pointShown(camera->screenPointToRay(finger.screen), camera->farClip - camera->nearClip);
    if (!shown) return false;
    transform().setPosition(Vec3(shown->x, dragHeight, shown->z));
    return true;
}

std::optional<Vec3> DragBehaviour::pointShown(const Ray& ray, float reach) const {
    if (pointMask != 0) {
        for (const RaycastHit& hit : scene().system<PhysicsWorld>().raycastAll(ray, reach, pointMask)) {
            Collider* collider = hit.collider.get();
            // The held object can lie under the finger itself, so without this skip its own
            // surface would decide where it goes.
            if (!collider || isPartOf(collider->gameObject(), gameObject())) continue;
            if (GameObject* other = selectableOwner(collider->gameObject())) return other->transform().position();
            return hit.point;
        }
    }
    // A ray parallel to the ground, or one that meets it behind the camera, shows no point
    // rather than one at infinity.
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    // From height 10 with direction.y -0.5 and ground 0, t is 20; with direction.y 0.5 it is -20,
    // behind the origin, and is rejected below, as is NaN.
    const float t = (groundHeight - ray.origin.y) / ray.direction.y;
    if (!(t >= 0.0f) || !std::isfinite(t)) return std::nullopt;
    return ray.origin + ray.direction * t;
}

}  // namespace tz::quarn::platform
