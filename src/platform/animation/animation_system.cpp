#include "platform/animation/animation_system.hpp"

namespace tz::quarn::platform {

void AnimationSystem::step(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // By index over the animators of this moment: one added while consuming (nothing does
    // so today) waits for the next frame, and the loop stays valid if the list grows.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* anim = animators_[i].get(); anim && anim->isActiveAndEnabled()) anim->consumeTriggers();
    }
}

}  // namespace tz::quarn::platform
