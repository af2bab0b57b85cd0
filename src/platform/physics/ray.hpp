#pragma once
// A half-line: from `origin` along `direction` (not necessarily of unit length).
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 pointAt(float distanceAlongUnitDirection) const;
};

}  // namespace tz::quarn::platform
