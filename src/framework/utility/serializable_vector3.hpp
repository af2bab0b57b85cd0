#pragma once
// A plain three-float vector for data that is saved or edited, apart from the engine's
// vector type.
#include "platform/core/math.hpp"

namespace tz::quarn::framework::utility {

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SerializableVector3(const platform::Vec3& v) : x(v.x), y(v.y), z(v.z) {}

    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace tz::quarn::framework::utility
