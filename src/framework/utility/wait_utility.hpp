#pragma once
// Toolbox routines that run an action later: after game time, at the end of the frame,
// after some frames, once a condition holds, or that just wait out real time. Hand the
// result to the scene's RoutineScheduler:
//   scene.system<RoutineScheduler>().startRoutine(*this, WaitUtility::WaitAndDo(1.0f, f));
#include <functional>
#include <memory>

#include "platform/tween/routine.hpp"

namespace tz::quarn::framework::utility {

// A routine with a step counter: 0 not started, 1 waiting, -1 finished. A finished routine
// yields done and does nothing more.
class WaitRoutine : public platform::Routine {
public:
    static constexpr int kNotStarted = 0;
    static constexpr int kWaiting = 1;
    static constexpr int kFinished = -1;

    int stepCounter() const { return state_; }
    // These routines cannot be rewound: logs a "not supported" error line in the engine
    // log and returns false, leaving the routine as it was.
    bool Reset();

protected:
    int state_ = kNotStarted;
};

class WaitUtility {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    // Runs `callback` after `time` seconds of game time (frozen while the time scale is 0).
    static std::unique_ptr<WaitRoutine> WaitAndDo(float time, Action callback);
    // Runs `callback` at the end of the current frame, after drawing.
    static std::unique_ptr<WaitRoutine> WaitForEndOfFrame(Action callback);
    // Runs `callback` after `frameCount` waits for the next frame; at once for 0 or less.
    static std::unique_ptr<WaitRoutine> WaitForEndOfNFrame(int frameCount, Action callback);
    // Runs `callback` on the first frame on which `action` returns true.
    static std::unique_ptr<WaitRoutine> WaitUntil(Condition action, Action callback);
    // The same, handing `nextCallback` to `callback` for it to run when it chooses.
    static std::unique_ptr<WaitRoutine> WaitUntil(Condition action, std::function<void(Action)> callback,
                                                  Action nextCallback);
    // Finishes once `delay` seconds of real time have passed, whatever the time scale.
    static std::unique_ptr<WaitRoutine> WaitForRealTime(float delay);
};

}  // namespace tz::quarn::framework::utility
