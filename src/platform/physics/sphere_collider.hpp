#pragma once
// A sphere: `center` in the object's local frame, `radius` scaled by the largest axis
// scale of the transform.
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
    WorldShape makeShape(const Mat4& localToWorld) const override { return worldSphere(localToWorld, center_, radius_); }
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace tz::quarn::platform
