#pragma once
// The description of an animation controller, shared by every copy of a template: its
// parameters in authored order and its named states. An Animator plays one of these.
#include <string>
#include <vector>

namespace tz::quarn::platform {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    // A trigger whose name is one of these moves the controller into that state.
    std::vector<std::string> states;
    // The state on creation; empty means the first of `states`.
    std::string entryState;
};

}  // namespace tz::quarn::platform
