#pragma once
// The host's finger events on their way to the game: each is given the step at which it
// applies, from the time it happened, and reaches the game at that step's start. One event
// a step, so that every session can be written down in the driver's protocol (one finger
// event a line, one step each) and played again exactly. The game is played with one
// finger: the first finger down is followed until it lifts, others are ignored meanwhile;
// a lift happens where the finger last was; moves that would wait behind a move of the same
// finger merge into it.
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/input/finger_input.hpp"

namespace tz::quarn::platform {

class StepInput {
public:
    // The host's own id of a finger (a browser touch id, the mouse); any value.
    using HostFinger = long;

    // `step` is the first step at which the event may apply.
    void press(HostFinger finger, Vec2 screen, std::int64_t step);
    void move(HostFinger finger, Vec2 screen, std::int64_t step);
    void release(HostFinger finger, std::int64_t step);
    // Lifts a finger that is down (a scene load, a window losing the pointer).
    void cancel(std::int64_t step);

    // The event due at step `step`, taken off the queue; at most one.
    std::optional<FingerEvent> take(std::int64_t step);
    bool empty() const { return queue_.empty(); }
    bool fingerDown() const { return following_.has_value(); }

private:
    struct Pending {
        FingerEvent event;
        std::int64_t step = 0;
    };
    void push(FingerPhase phase, Vec2 screen, std::int64_t step);

    std::deque<Pending> queue_;
    std::optional<HostFinger> following_;
    Vec2 last_{0.0f};
};

}  // namespace tz::quarn::platform
