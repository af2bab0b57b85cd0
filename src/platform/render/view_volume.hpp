#pragma once
// The part of the world a camera can show: the six planes of its clip volume, taken from
// the world-to-clip matrix. The frame builder asks it before it hands an object to the
// GPU, so that what lies behind the camera or past its far plane costs no vertex work.
#include <array>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class ViewVolume {
public:
    ViewVolume() = default;
    // Planes point inwards: a point inside has a non-negative distance to all six.
    explicit ViewVolume(const Mat4& worldToClip);

    // False only when the sphere lies wholly outside; a sphere that may show gives true.
    bool mayShow(const Vec3& centre, float radius) const;

private:
    std::array<Vec4, 6> planes_{};
    bool bounded_ = false;
};

}  // namespace tz::quarn::platform
