#pragma once
// A knock: the object's looks jolt by an offset and spring back, on game time, while the
// object itself (and every collider on it or below it) stays where it is. What moves are the
// object's direct children that carry no collider, each about the place it stood at the
// first knock, so knocks that come before the last has settled never make it drift.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::platform {

class Transform;

class Punch : public Component {
public:
    // Starts a knock of `offset` (world axes, as the object is not turned) that springs back
    // over `duration` game seconds; a knock under way starts again from where it is.
    void knock(const Vec3& offset, float duration);
    bool isKnocking() const { return knocking_; }

protected:
    void onFrame() override;

private:
    struct Part {
        Ref<Transform> transform;
        Vec3 rest{0.0f};
    };
    void place(float t);

    std::vector<Part> parts_;
    Vec3 offset_{0.0f};
    float duration_ = 0.0f;
    double startTime_ = 0.0;
    bool knocking_ = false;
};

}  // namespace tz::quarn::platform
