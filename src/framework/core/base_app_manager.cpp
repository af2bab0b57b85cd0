/*
 * Applies the tween pool sizes and the target frame rate when the manager is created.
 */
#include "framework/core/base_app_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::framework::app {

void BaseAppManager::onCreate() {
    // A virtual call from a hook, not from the constructor, so a derived class's override takes
    // effect here.
    SetTweenCapacity(kTweenCapacity, kSequenceCapacity);
    engine().time().targetFrameRate = kTargetFrameRate;
}

void BaseAppManager::SetTweenCapacity(int tweens, int sequences) {
    scene().system<platform::TweenSystem>().setCapacity(tweens, sequences);
}

}  // namespace tz::quarn::framework::app
