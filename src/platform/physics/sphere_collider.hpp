#pragma once
// A sphere: `center` in the object's local frame, `radius` scaled by the largest axis
// scale of the transform.
#include <cstdint>

#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

class SphereCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    float radius() const { return radius_; }
    void setCenter(const Vec3& center) {
        center_ = center;
        noteShapeChange();
    }
    void setRadius(float radius) {
        radius_ = radius;
        noteShapeChange();
    }

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    void refreshShape() const override;
    // What the last shape was made from.
    mutable std::uint64_t shapeStamp_ = 0;
    mutable Vec3 shapeCenter_{0.0f};
    mutable float shapeRadius_ = 0.0f;
};

}  // namespace tz::quarn::platform
