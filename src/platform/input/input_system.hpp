#pragma once
// Routes the queued finger events of the engine's FingerInput to one scene, at
// FramePhase::Input, in the order they arrived.
//
// A press inside the screen is offered first to the registered press claimers (the UI
// canvas), in registration order; the first that takes it owns the finger, and its moves
// and release go to that claimer alone. Any other press is a world finger: every enabled
// SelectByFinger picks, then the FingerDownReporters call their subscribers. Moves drag
// the selection held by that finger; a release calls the FingerUpReporters and then
// clears the selections that finger made.
//
// Events that make no sense are dropped without a callback: a press outside the screen
// (its moves and release too), a move or release of a finger that is not down, a second
// press of a finger that is already down.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/input/finger.hpp"
#include "platform/input/press_claimer.hpp"

namespace tz::quarn::platform {

class Scene;
class Component;
class SelectByFinger;
class FingerDownReporter;
class FingerUpReporter;
struct FingerEvent;

class InputSystem : public SceneSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void step(FramePhase phase) override;
    FramePhases steppedPhases() const override { return phaseBit(FramePhase::Input); }
    void onSceneTeardown() override;

    // Claimers are not owned: one must remove itself before it goes away (its onDisable),
    // and may do so from inside its own callbacks. Adding one twice keeps one entry;
    // removing one that is not there does nothing. A finger owned by a removed claimer
    // stays down, but its moves and release reach nobody.
    void addClaimer(PressClaimer* claimer);
    void removeClaimer(PressClaimer* claimer);

    // Fingers that are down as far as this scene has seen (after the last dispatch).
    bool isFingerDown(int finger) const;
    // True when the finger is down and a claimer took it.
    bool isFingerClaimed(int finger) const;
    std::vector<Finger> fingersDown() const;

    // Handles one event now, outside the queue (the frame loop uses the queue).
    void dispatch(const FingerEvent& event);

    // Input components register while they are enabled.
    void addSelector(SelectByFinger& selector);
    void removeSelector(SelectByFinger& selector);
    void addDownReporter(FingerDownReporter& reporter);
    void removeDownReporter(FingerDownReporter& reporter);
    void addUpReporter(FingerUpReporter& reporter);
    void removeUpReporter(FingerUpReporter& reporter);

private:
    struct Tracked {
        Finger finger;
        PressClaimer* claimer = nullptr;  // null: a world finger
        bool claimed = false;
    };

    void press(int index, Vec2 screen);
    void move(int index, Vec2 screen);
    void release(int index, Vec2 screen);
    Tracked* tracked(int index);
    const Tracked* tracked(int index) const;
    bool claimerRegistered(const PressClaimer* claimer) const;

    Scene* scene_;
    std::vector<PressClaimer*> claimers_;
    std::vector<Tracked> fingers_;  // in order of going down
    std::vector<Ref<SelectByFinger>> selectors_;
    std::vector<Ref<FingerDownReporter>> downReporters_;
    std::vector<Ref<FingerUpReporter>> upReporters_;
    bool tornDown_ = false;
};

}  // namespace tz::quarn::platform
