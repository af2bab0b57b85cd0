#pragma once
// Clears every pending trigger of an animation controller, so that a reused object does
// not play a move that was asked for before it was put away.
#include "platform/animation/animator.hpp"

namespace tz::quarn::framework::extensions {

class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    // In the controller's parameter order; parameters of other types are left alone.
    static void ResetAllTriggers(platform::Animator& animator);
};

}  // namespace tz::quarn::framework::extensions
