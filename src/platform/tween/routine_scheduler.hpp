#pragma once
// Runs routines for the components of one scene. A routine belongs to the component that
// starts it: it stops, without another step, when that component is destroyed or its object
// is no longer active in the hierarchy (checked each time the scheduler looks at it).
//
// The first step runs inside startRoutine(). Later steps run at FramePhase::Routines (next
// frame, plain values, game-time waits and conditions) and at FramePhase::EndOfFrame
// (end-of-frame waits). Every wait except end-of-frame lasts at least until the next frame;
// an end-of-frame wait ends at the first end of frame after it began.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/tween/routine.hpp"

namespace tz::quarn::platform {

class Scene;
class RoutineScheduler;

// Names one started routine; reads as not running once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

class RoutineScheduler : public SceneSystem {
public:
    explicit RoutineScheduler(Scene& scene);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Refused with a warning (empty handle) for a missing routine or an inactive owner.
    RoutineHandle startRoutine(Component& owner, std::unique_ptr<Routine> routine);
    // No-op for a finished, stopped or empty handle. Safe from inside a routine's step.
    void stopRoutine(RoutineHandle handle);
    void stopRoutines(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    int runningCount() const;

    void step(FramePhase phase) override;
    FramePhases steppedPhases() const override { return phaseBit(FramePhase::Routines) | phaseBit(FramePhase::EndOfFrame); }
    void onSceneTeardown() override;

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        std::unique_ptr<Routine> routine;
        Yield wait = Yield::done();
        std::uint64_t since = 0;  // frame in which the wait began
        double until = 0.0;       // game time at which a wait of seconds ends
        bool stopped = false;
    };

    bool ownerGone(const Entry& e) const;
    void resume(Entry& e);
    void runPhase(bool endOfFrame);
    void compact();

    Scene* scene_;
    // Entries are boxed so that a routine's step may start others while it runs.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> finished_;
    std::uint64_t nextId_ = 0;
    bool tearingDown_ = false;
};

}  // namespace tz::quarn::platform
