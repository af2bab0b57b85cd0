#pragma once
// Components that tell their subscribers when a world finger (one no UI control took)
// goes down or up. They report only while active and enabled.
#include "platform/core/component.hpp"
#include "platform/input/finger_callbacks.hpp"

namespace tz::quarn::platform {

class FingerReporter : public Component {
public:
    ListenerId subscribe(FingerCallbacks::Callback callback) { return callbacks_.add(std::move(callback)); }
    void unsubscribe(ListenerId token) { callbacks_.remove(token); }
    bool hasSubscribers() const { return !callbacks_.empty(); }
    // Called by the input system.
    void report(const Finger& finger) {
        if (isActiveAndEnabled()) callbacks_.invoke(finger);
    }

private:
    FingerCallbacks callbacks_;
};

class FingerDownReporter : public FingerReporter {
protected:
    void onEnable() override;
    void onDisable() override;
};

class FingerUpReporter : public FingerReporter {
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace tz::quarn::platform
