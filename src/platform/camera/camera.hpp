#pragma once
// A perspective camera. The world is left-handed: the camera looks along its transform's
// +z, +x is screen right and +y is up. Screen points are pixels from the lower left of the
// engine's screen; the aspect ratio follows the screen. No GL here: the matrices are for
// the renderer, the mappings for input and for placing UI over world points.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/ray.hpp"

namespace tz::quarn::platform {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The scene's main camera: the first active, enabled camera (depth-first over the
    // scene) on an object tagged "MainCamera", else the first active, enabled camera at
    // all; nullptr when there is none. For immediate use only.
    static Camera* main(Scene& scene);

    float aspect() const;
    // x, y: pixels from the lower left; z: distance in front of the camera along its view
    // axis (negative behind it, where x and y are mirrored and mean nothing).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The ray from the near plane through the pixel, direction of unit length.
    Ray screenPointToRay(Vec2 screen) const;

    // World to camera space (+z forward; position and rotation only, scale ignored).
    Mat4 viewMatrix() const;
    // Camera space to GL clip space (x, y, z in -1..1 after the divide). The camera space
    // is left-handed like the world, so the projection is the left-handed one and no axis
    // needs flipping.
    Mat4 projectionMatrix() const;
};

}  // namespace tz::quarn::platform
