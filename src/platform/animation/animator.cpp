/*
 * Keeps one animator's parameter values and its current state, which is a name and the time it was
 * entered. Setters only store values. A trigger also joins a queue, and the state changes when
 * AnimationSystem calls consumeTriggers at the end of the frame, which it does for animators that
 * onCreate has registered and that are active and enabled. Bools, integers and floats are held for
 * callers to read back and never change the state here.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>

#include "platform/animation/animation_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

Animator::Animator(AnimatorController controller) : controller_(std::move(controller)) {
    // One double per parameter, whatever its type, at the parameter's own index; zero means false,
    // unset or 0.
    values_.assign(controller_.parameters.size(), 0.0);
    setOrder_.reserve(controller_.parameters.size());  // each parameter at most once
    // The named entry state wins, then the first listed state; with neither, the state is an empty
    // string.
    state_ = !controller_.entryState.empty() ? controller_.entryState
             : controller_.states.empty()    ? std::string()
                                             : controller_.states.front();
}

void Animator::onCreate() {
    stateTime_ = engine().time().time;
    scene().system<AnimationSystem>().add(*this);
}

int Animator::indexOf(const std::string& name, AnimatorParameterType type) const {
    const auto& ps = controller_.parameters;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        // Type and name must both match, so setBool with a trigger's name finds nothing and is
        // ignored.
        if (ps[i].type == type && ps[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::hasParameter(const std::string& name, AnimatorParameterType type) const {
    return indexOf(name, type) >= 0;
}

bool Animator::namesState(const std::string& name) const {
    return std::find(controller_.states.begin(), controller_.states.end(), name) != controller_.states.end();
}

void Animator::setTrigger(const std::string& name) {
    int i = indexOf(name, AnimatorParameterType::Trigger);
    if (i < 0) return;
    values_[static_cast<std::size_t>(i)] = 1.0;
    // Setting a queued trigger again moves it to the back: Run, Hit, Run leaves Hit, Run. It also
    // keeps the queue within its reserved room.
    std::erase(setOrder_, i);
    setOrder_.push_back(i);
}

void Animator::resetTrigger(const std::string& name) {
    int i = indexOf(name, AnimatorParameterType::Trigger);
    if (i < 0) return;
    values_[static_cast<std::size_t>(i)] = 0.0;
    std::erase(setOrder_, i);
}

bool Animator::isTriggerSet(const std::string& name) const {
    int i = indexOf(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0;
}

void Animator::setBool(const std::string& name, bool value) {
    int i = indexOf(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0 : 0.0;
}

bool Animator::getBool(const std::string& name) const {
    int i = indexOf(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0;
}

void Animator::setInteger(const std::string& name, int value) {
    int i = indexOf(name, AnimatorParameterType::Int);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

int Animator::getInteger(const std::string& name) const {
    int i = indexOf(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

void Animator::setFloat(const std::string& name, float value) {
    int i = indexOf(name, AnimatorParameterType::Float);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::getFloat(const std::string& name) const {
    int i = indexOf(name, AnimatorParameterType::Float);
    return i >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(i)]) : 0.0f;
}

double Animator::stateElapsed() const { return engine().time().time - stateTime_; }

void Animator::consumeTriggers() {
    const std::string* next = nullptr;
    // In place and in the order they were set, so the last one naming a state wins and the
    // list keeps its room for the next frame's triggers.
    std::size_t kept = 0;
    for (int i : setOrder_) {
        const std::string& name = controller_.parameters[static_cast<std::size_t>(i)].name;
        // A trigger that names no state stays set and queued until resetTrigger. With queue 3, 1,
        // 4, where only 1 names no state, 4 becomes the state and the queue shrinks to 1.
        if (namesState(name)) {
            next = &name;
            values_[static_cast<std::size_t>(i)] = 0.0;
        } else {
            // The write position never passes the read position, so no unread entry is
            // overwritten.
            setOrder_[kept++] = i;
        }
    }
    setOrder_.resize(kept);
    if (next) {
        state_ = *next;
        // Entering the state already playing also restarts its clock.
        stateTime_ = engine().time().time;
    }
}

}  // namespace tz::quarn::platform
