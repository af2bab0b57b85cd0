#pragma once
// A short shake of an object's position (a camera's), on game time, that leaves no trace:
// the offset of a frame is put on after the late per-frame hooks that ran before it (the
// camera's follow) and taken off again before the next frame's, so whatever moves the
// object never sees it. Nothing shakes while the game is paused. Put it on the object after
// whatever moves it, so that its late hook runs after theirs.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class Shake : public Component {
public:
    // Shakes by up to `amplitude` world units, dying away over `duration` game seconds; a
    // stronger shake under way is not cut short by a weaker one.
    void start(float amplitude, float duration);
    bool isShaking() const { return shaking_; }
    // The offset on the object now (zero between shakes and while paused).
    const Vec3& offset() const { return applied_; }

protected:
    void onFrame() override;
    void onLateFrame() override;
    void onDisable() override { takeOff(); }

private:
    void takeOff();

    float amplitude_ = 0.0f;
    float duration_ = 0.0f;
    double startTime_ = 0.0;
    bool shaking_ = false;
    Vec3 applied_{0.0f};
};

}  // namespace tz::quarn::platform
