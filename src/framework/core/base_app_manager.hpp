#pragma once
// Base of the application-level manager: its creation hook makes the settings that hold
// for the whole application.
#include "framework/core/base_manager.hpp"

namespace tz::quarn::framework::app {

class BaseAppManager : public core::BaseManager {
public:
    static constexpr int kTweenCapacity = 1000;
    static constexpr int kSequenceCapacity = 1000;
    static constexpr int kTargetFrameRate = 60;

protected:
    BaseAppManager() = default;
    // An override calls this first.
    void onCreate() override;
    // Sizes the tween pools of this and every later scene.
    virtual void SetTweenCapacity(int tweens, int sequences);
};

}  // namespace tz::quarn::framework::app
