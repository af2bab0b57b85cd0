#pragma once
// Conversions between the saved vector and the engine's vector.
#include "framework/utility/serializable_vector3.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::framework::extensions {

class Vector3Extensions {
public:
    Vector3Extensions() = delete;

    static platform::Vec3 ToVector3(const utility::SerializableVector3& v) { return platform::Vec3(v.x, v.y, v.z); }
    static utility::SerializableVector3 FromVector3(const platform::Vec3& v) { return utility::SerializableVector3(v); }
};

}  // namespace tz::quarn::framework::extensions
