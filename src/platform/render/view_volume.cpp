#include "platform/render/view_volume.hpp"

#include <cmath>

namespace tz::quarn::platform {

ViewVolume::ViewVolume(const Mat4& m) {
    // Row i of the matrix; a clip-space point is inside when -w <= x, y, z <= w.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 w = row(3);
    planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    bounded_ = true;
    for (Vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        // A degenerate matrix bounds nothing; every object then counts as visible.
        if (!(length > 0.0f) || !std::isfinite(length)) {
            bounded_ = false;
            return;
        }
        p /= length;
    }
}

bool ViewVolume::mayShow(const Vec3& centre, float radius) const {
    if (!bounded_) return true;
    for (const Vec4& p : planes_) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace tz::quarn::platform
