#include "platform/animation/animation_system.hpp"

namespace tz::quarn::platform {

void AnimationSystem::step(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // Consuming never creates animators, but copy the handles so that the loop stays valid
    // whatever a future state change might do.
    std::vector<Ref<Animator>> now = animators_;
    for (const auto& a : now) {
        if (Animator* anim = a.get(); anim && anim->isActiveAndEnabled()) anim->consumeTriggers();
    }
}

}  // namespace tz::quarn::platform
