#pragma once
// A sphere: `center` in the object's local frame, `radius` scaled by the largest axis
// scale of the transform.
#include <cstdint>

#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

private:
    void refreshShape() const override;
    // What the last shape was made from.
    mutable std::uint64_t shapeStamp_ = 0;
    mutable Vec3 shapeCenter_{0.0f};
    mutable float shapeRadius_ = 0.0f;
};

}  // namespace tz::quarn::platform
