#pragma once
// An oriented box: `center` and `size` in the object's local frame, so the box turns and
// scales with the transform.
#include <cstdint>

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
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
    void refreshShape() const override;
    // What the last shape was made from.
    mutable std::uint64_t shapeStamp_ = 0;
    mutable Vec3 shapeCenter_{0.0f};
    mutable Vec3 shapeSize_{0.0f};
};

}  // namespace tz::quarn::platform
