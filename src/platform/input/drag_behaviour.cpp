#include "platform/input/drag_behaviour.hpp"

#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"

namespace tz::quarn::platform {

bool DragBehaviour::dragTo(const Finger& finger) {
    Camera* camera = Camera::main(scene());
    if (!camera) return false;
    Ray ray = camera->screenPointToRay(finger.screen);
    // A ray parallel to the plane, or one that meets it behind the camera, leaves the
    // object where it is rather than throwing it to infinity.
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    float t = (dragHeight - ray.origin.y) / ray.direction.y;
    if (!(t >= 0.0f) || !std::isfinite(t)) return false;
    transform().setPosition(ray.origin + ray.direction * t);
    return true;
}

}  // namespace tz::quarn::platform
