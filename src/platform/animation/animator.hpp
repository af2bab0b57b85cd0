#pragma once
// An animation controller on a scene object. Parameters keep the controller's order, so a
// caller can walk them (reset every trigger, for instance). A set trigger that names a
// state is consumed once per frame, after rendering: the state becomes current with the
// game time of that moment, and the renderer reads both to drive the motion. A trigger that
// names no state stays set until it is reset. Names that are not parameters of the
// controller are ignored by every setter and read as unset / zero, as on a real controller.
#include <string>
#include <vector>

#include "platform/animation/animator_controller.hpp"
#include "platform/core/component.hpp"

namespace tz::quarn::platform {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorController controller);

    const AnimatorController& controller() const { return controller_; }
    const std::vector<AnimatorParameter>& parameters() const { return controller_.parameters; }
    bool hasParameter(const std::string& name, AnimatorParameterType type) const;

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;

    // The current state's name (empty for a controller without states) and the game time
    // at which it began.
    const std::string& currentState() const { return state_; }
    double stateTime() const { return stateTime_; }
    // Game seconds spent in the current state.
    double stateElapsed() const;

    // Moves into the state named by a set trigger (the one set last wins) and clears every
    // trigger that names a state. Called by the scene's animation step; public for tools.
    void consumeTriggers();

protected:
    void onCreate() override;

private:
    int indexOf(const std::string& name, AnimatorParameterType type) const;
    bool namesState(const std::string& name) const;

    AnimatorController controller_;
    // One slot per parameter, same order: triggers and bools as 0/1, ints and floats.
    std::vector<double> values_;
    // Trigger indices in the order they were set, for "the last one wins".
    std::vector<int> setOrder_;
    std::string state_;
    double stateTime_ = 0.0;
};

}  // namespace tz::quarn::platform
