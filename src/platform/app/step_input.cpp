/*
 * Queues the followed finger's events under strictly rising step numbers and hands them out as
 * their steps come. press(), move() and release() filter by finger and add through push(), which
 * settles the step, so take() needs to look only at the front.
 */
#include "platform/app/step_input.hpp"

#include <algorithm>

namespace tz::quarn::platform {

namespace {
// The game's one finger.
constexpr int kGameFinger = 0;
}  // namespace

void StepInput::press(HostFinger finger, Vec2 screen, std::int64_t step) {
    if (following_) return;
    following_ = finger;
    push(FingerPhase::Down, screen, step);
}

void StepInput::move(HostFinger finger, Vec2 screen, std::int64_t step) {
    if (following_ != finger) return;
    if (!queue_.empty()) {
        Pending& back = queue_.back();
        // With a move waiting for step 8, a move for step 6 just replaces its position, while one
        // for step 9 is queued separately.
        if (back.event.phase == FingerPhase::Move && back.step >= step) {
            back.event.screen = screen;
            last_ = screen;
            return;
        }
    }
    push(FingerPhase::Move, screen, step);
}

void StepInput::release(HostFinger finger, std::int64_t step) {
    if (following_ != finger) return;
    following_.reset();
    push(FingerPhase::Up, last_, step);
}

void StepInput::cancel(std::int64_t step) {
    if (following_) release(*following_, step);
}

void StepInput::push(FingerPhase phase, Vec2 screen, std::int64_t step) {
    // Behind an event at step 5, another for step 5 gets 6, and one for step 9 keeps 9.
    if (!queue_.empty()) step = std::max(step, queue_.back().step + 1);
    queue_.push_back({{phase, kGameFinger, screen}, step});
    last_ = screen;
}

std::optional<FingerEvent> StepInput::take(std::int64_t step) {
    // An event whose step has already passed is still handed out, not dropped.
    if (queue_.empty() || queue_.front().step > step) return std::nullopt;
    FingerEvent e = queue_.front().event;
    queue_.pop_front();
    return e;
}

}  // namespace tz::quarn::platform
