#include "framework/core/base_app_manager.hpp"

#include "platform/core/engine.hpp"

namespace tz::quarn::framework::app {

void BaseAppManager::onCreate() {
    SetTweenCapacity(kTweenCapacity, kSequenceCapacity);
    engine().time().targetFrameRate = kTargetFrameRate;
}

void BaseAppManager::SetTweenCapacity(int tweens, int sequences) {
    // Applied once the tween layer is in; see the tween system's capacity settings.
    (void)tweens;
    (void)sequences;
}

}  // namespace tz::quarn::framework::app
