#pragma once
// An oriented box: `center` and `size` in the object's local frame, so the box turns and
// scales with the transform.
#include <cstdint>

#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

private:
    void refreshShape() const override;
    // What the last shape was made from.
    mutable std::uint64_t shapeStamp_ = 0;
    mutable Vec3 shapeCenter_{0.0f};
    mutable Vec3 shapeSize_{0.0f};
};

}  // namespace tz::quarn::platform
