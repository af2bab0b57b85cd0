#pragma once
// An oriented box: `center` and `size` in the object's local frame, so the box turns and
// scales with the transform.
#include "platform/physics/collider.hpp"

namespace tz::quarn::platform {

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    WorldShape worldShape() const override;
};

}  // namespace tz::quarn::platform
