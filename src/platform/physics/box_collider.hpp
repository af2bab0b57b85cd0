#pragma once
// An oriented box: `center` and `size` in the object's local frame, so the box turns and
// scales with the transform.
#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

class BoxCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    const Vec3& size() const { return size_; }
    void setCenter(const Vec3& center) {
        center_ = center;
        noteShapeChange();
    }
    void setSize(const Vec3& size) {
        size_ = size;
        noteShapeChange();
    }

private:
    WorldShape makeShape(const Mat4& localToWorld) const override { return worldBox(localToWorld, center_, size_); }
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace tz::quarn::platform
