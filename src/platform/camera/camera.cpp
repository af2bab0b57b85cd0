/*
 * Maps between world space, camera space and screen pixels for a perspective view, and picks the
 * camera a scene is seen through. Both screen mappings scale by the tangent of half the field of
 * view and by the aspect ratio, so a change to one must be matched in the other. Nothing is
 * cached: results follow the transform, the fields and the engine's screen as they are at the
 * call.
 */
#include "platform/camera/camera.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::platform {

namespace {

// Keeps a point in the camera's own plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;

// An inactive object ends the search of its whole subtree, while a missing tag skips only its own
// components and the search still goes down.
Camera* firstCamera(GameObject& object, bool taggedOnly) {
    if (!object.activeInHierarchy()) return nullptr;
    if (!taggedOnly || object.tag() == "MainCamera") {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            auto* camera = dynamic_cast<Camera*>(&object.component(i));
            if (camera && camera->isActiveAndEnabled() && !object.destroyRequested()) return camera;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Camera* camera = firstCamera(object.child(i), taggedOnly)) return camera;
    }
    return nullptr;
}

float tanHalfFov(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

}  // namespace

Camera* Camera::main(Scene& scene) {
    // Two full passes, so a tagged camera in the last root still wins over an untagged one in the
    // first.
    for (bool taggedOnly : {true, false}) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            if (Camera* camera = firstCamera(scene.root(i), taggedOnly)) return camera;
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    const Screen& screen = engine().screen();
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

Mat4 Camera::viewMatrix() const {
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = Vec3(viewMatrix() * Vec4(world, 1.0f));
    float depth = local.z;
    // Only the divisor is clamped, keeping its sign; the depth returned stays exact. At 60
    // degrees, a point 10 ahead and 5.77 up gives 5.77 / (10 * 0.577) = 1, the top edge.
    float divisor = std::abs(depth) < kMinDepth ? (depth < 0.0f ? -kMinDepth : kMinDepth) : depth;
    float t = tanHalfFov(fieldOfView);
    float ndcX = local.x / (divisor * t * aspect());
    float ndcY = local.y / (divisor * t);
    const Screen& screen = engine().screen();
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screen.width),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.height), depth};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Screen& s = engine().screen();
    float w = s.width > 0 ? static_cast<float>(s.width) : 1.0f;
    float h = s.height > 0 ? static_cast<float>(s.height) : 1.0f;
    float ndcX = screen.x / w * 2.0f - 1.0f;
    float ndcY = screen.y / h * 2.0f - 1.0f;
    float t = tanHalfFov(fieldOfView);
    Vec3 local(ndcX * t * aspect(), ndcY * t, 1.0f);
    Quat rotation = transform().rotation();
    Vec3 direction = glm::normalize(rotation * local);
    // Uses the unnormalized local, whose z is 1, so the origin lies exactly nearClip deep at the
    // screen's corners too.
    Vec3 origin = transform().position() + rotation * (local * nearClip);
    return {origin, direction};
}

}  // namespace tz::quarn::platform
