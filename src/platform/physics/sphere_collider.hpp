#pragma once
// A sphere: `center` in the object's local frame, `radius` scaled by the largest axis
// scale of the transform.
#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    WorldShape worldShape() const override;
};

}  // namespace tz::quarn::platform
