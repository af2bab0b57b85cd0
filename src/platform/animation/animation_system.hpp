#pragma once
// Steps every live Animator of a scene once per frame, after rendering, so that triggers
// set anywhere in a frame (hooks, physics callbacks, tween completions) take effect
// together before the next frame.
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"

namespace tz::quarn::platform {

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) { (void)scene; }
    void add(Animator& animator) { animators_.push_back(animator.ref<Animator>()); }
    void step(FramePhase phase) override;
    FramePhases steppedPhases() const override { return phaseBit(FramePhase::EndOfFrame); }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace tz::quarn::platform
