#pragma once
// The one clock of every host: real time, as the host's display frames measure it, turned
// into whole steps of 1/60 s. A display frame runs the steps that became due since the last
// one (none on a fast display, several on a slow one, at most kMostSteps); time beyond that
// is dropped, so a stall never turns into a spiral of catching up. Positions on the clock
// are counted in steps from the first frame, so the same real times always give the same
// steps, whatever the display rate.
#include <cstdint>

namespace tz::quarn::platform {

class FixedStepClock {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    static constexpr int kMostSteps = 5;
    // A frame whose length is within this share of a step of a whole number of steps
    // counts as exactly that many: a display's vsync jitter then never alternates 0 and 2.
    static constexpr double kSnapShare = 0.05;

    // The steps due at display frame time `now` (seconds on the host's clock). The first
    // call starts the clock and runs none.
    int advance(double now);
    // The same, but a step that begins within half a step of `now` runs now, and the
    // frame is not snapped: for a host that shows a picture only every few steps and
    // comes for it at about their boundary. A finger event after `now` still applies at
    // the step its time gives (the steps run early end after it), so the mapping of times
    // to steps stays what every other display rate gives.
    int advanceEarly(double now);
    // Steps run apart from the clock (the driver's commands): the clock moves along, so
    // that real time goes on from there rather than waiting for them.
    void ranApart(std::int64_t steps);
    // Forgets the time since the last frame (a page coming back from hidden).
    void resume(double now);

    // The index of the first step that starts at or after `time`, and the number of steps
    // run so far (the index of the next one).
    std::int64_t stepAt(double time) const;
    std::int64_t stepsRun() const { return stepsRun_; }
    // The clock time at which step `index` begins (and step index - 1 ends).
    double timeOfStep(std::int64_t index) const { return origin_ + static_cast<double>(index) * kStepSeconds; }
    bool started() const { return started_; }

private:
    // Runs the steps due by `dueSteps` (steps since the origin) that have not run yet, at
    // most kMostSteps of them.
    int runDue(double dueSteps);
    // The clock time at which step 0 began; moved forward by dropped time and snapping.
    double origin_ = 0.0;
    double last_ = 0.0;
    std::int64_t stepsRun_ = 0;
    bool started_ = false;
};

}  // namespace tz::quarn::platform
