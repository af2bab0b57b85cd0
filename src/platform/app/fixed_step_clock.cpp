#include "platform/app/fixed_step_clock.hpp"

#include <cmath>

namespace tz::quarn::platform {

namespace {
// Rounding room when a time sits exactly on a step boundary.
constexpr double kEpsilonSteps = 1e-9;
}  // namespace

int FixedStepClock::advance(double now) {
    if (!started_) {
        started_ = true;
        origin_ = now - static_cast<double>(stepsRun_) * kStepSeconds;
        last_ = now;
        return 0;
    }
    if (now < last_) now = last_;  // a clock that went back counts as no time
    const double frameSteps = (now - last_) / kStepSeconds;
    const double whole = std::round(frameSteps);
    if (whole >= 1.0 && std::abs(frameSteps - whole) < kSnapShare) {
        // Shift the origin by the jitter so that this frame is exactly `whole` steps long.
        origin_ += (frameSteps - whole) * kStepSeconds;
    }
    last_ = now;
    return runDue((now - origin_) / kStepSeconds + kEpsilonSteps);
}

int FixedStepClock::runDue(double dueSteps) {
    const auto due = static_cast<std::int64_t>(std::floor(dueSteps));
    std::int64_t steps = due - stepsRun_;
    if (steps <= 0) return 0;
    if (steps > kMostSteps) {
        // The time beyond the cap is dropped: the clock moves on as if it had passed.
        origin_ += static_cast<double>(steps - kMostSteps) * kStepSeconds;
        steps = kMostSteps;
    }
    stepsRun_ += steps;
    return static_cast<int>(steps);
}

int FixedStepClock::advanceEarly(double now) {
    if (!started_) return advance(now);
    if (now < last_) now = last_;
    last_ = now;
    return runDue((now - origin_) / kStepSeconds + 0.5);
}

void FixedStepClock::ranApart(std::int64_t steps) {
    stepsRun_ += steps;
    origin_ -= static_cast<double>(steps) * kStepSeconds;
}

void FixedStepClock::resume(double now) {
    if (!started_) return;
    // Keep the phase within the current step, drop the rest.
    const double inStep = std::fmod(last_ - origin_, kStepSeconds);
    origin_ = now - inStep - static_cast<double>(stepsRun_) * kStepSeconds;
    last_ = now;
}

std::int64_t FixedStepClock::stepAt(double time) const {
    if (!started_) return stepsRun_;
    const double steps = (time - origin_) / kStepSeconds;
    const auto at = static_cast<std::int64_t>(std::ceil(steps - kEpsilonSteps));
    return at < stepsRun_ ? stepsRun_ : at;
}

}  // namespace tz::quarn::platform
