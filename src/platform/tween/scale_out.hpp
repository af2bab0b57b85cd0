#pragma once
// A pop: the object swells a little, shrinks to nothing over a few tenths of a second of game
// time, and is destroyed. For looks that outlive what they belonged to (a fallen enemy's
// body, taken out of it before it goes), so that a removal reads as a pop, not a cut.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class ScaleOut : public Component {
public:
    explicit ScaleOut(float seconds = 0.25f) : seconds_(seconds) {}

protected:
    void onCreate() override;
    void onFrame() override;

private:
    float seconds_;
    Vec3 base_{1.0f};
    double startTime_ = 0.0;
};

}  // namespace tz::quarn::platform
