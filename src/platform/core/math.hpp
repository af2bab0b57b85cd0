#pragma once
// Vector, rotation and colour types of the engine layer. glm does the arithmetic.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tz::quarn::platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Same bits, not same value: a signed zero or a NaN counts as a change, so that caches
// kept from these values never miss one.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// translate(t) * rotate(r) * scale(s), built directly: the rotation's columns scaled, the
// translation beside them. Two general 4x4 products would cost ten times the work, and
// every moved object in every frame builds one.
inline Mat4 composeTrs(const Vec3& t, const Quat& r, const Vec3& s) {
    const glm::mat3 m = glm::mat3_cast(r);
    return Mat4(Vec4(m[0] * s.x, 0.0f), Vec4(m[1] * s.y, 0.0f), Vec4(m[2] * s.z, 0.0f), Vec4(t, 1.0f));
}

// a * b for two matrices whose last row is (0, 0, 0, 1), as every transform's is.
inline Mat4 affineProduct(const Mat4& a, const Mat4& b) {
    const Vec4 x = a[0], y = a[1], z = a[2];
    return Mat4(x * b[0].x + y * b[0].y + z * b[0].z, x * b[1].x + y * b[1].y + z * b[1].z,
                x * b[2].x + y * b[2].y + z * b[2].z, x * b[3].x + y * b[3].y + z * b[3].z + a[3]);
}

// Four floats in 0..1, as materials and UI graphics use them.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Moves `current` towards `target`, closing `rate` of the way per second, the same however
// the frames fall (for smoothing looks on game time).
inline float approach(float current, float target, float rate, float seconds) {
    return target + (current - target) * std::exp(-rate * std::max(seconds, 0.0f));
}

}  // namespace tz::quarn::platform
