/*
 * Goes through the animator's parameter list and resets by name each one whose type is Trigger,
 * pending or not.
 */
#include "framework/extensions/animator_extensions.hpp"

namespace tz::quarn::framework::extensions {

void AnimatorExtensions::ResetAllTriggers(platform::Animator& animator) {
    for (const platform::AnimatorParameter& parameter : animator.parameters()) {
        if (parameter.type == platform::AnimatorParameterType::Trigger) animator.resetTrigger(parameter.name);
    }
}

}  // namespace tz::quarn::framework::extensions
