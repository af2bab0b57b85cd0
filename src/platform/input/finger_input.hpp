#pragma once
// The host's side of touch: the window or test feeds finger events here and the active
// scene's InputSystem takes them at its next input phase. Events a scene does not take
// (no input system in it) are dropped at the end of the frame, so the queue never grows.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

enum class FingerPhase { Down, Move, Up };

struct FingerEvent {
    FingerPhase phase = FingerPhase::Down;
    int finger = 0;
    Vec2 screen{0.0f};
};

class FingerInput : public EngineService {
public:
    void press(int finger, Vec2 screen) { queue_.push_back({FingerPhase::Down, finger, screen}); }
    void move(int finger, Vec2 screen) { queue_.push_back({FingerPhase::Move, finger, screen}); }
    void release(int finger, Vec2 screen) { queue_.push_back({FingerPhase::Up, finger, screen}); }
    void queue(const FingerEvent& event) { queue_.push_back(event); }

    // Hands over the events queued so far, oldest first.
    std::vector<FingerEvent> take() {
        std::vector<FingerEvent> out;
        out.swap(queue_);
        return out;
    }
    std::size_t pending() const { return queue_.size(); }
    // The events the next input phase will hand over, oldest first.
    const std::vector<FingerEvent>& queued() const { return queue_; }

    void endOfFrame() override { queue_.clear(); }

private:
    std::vector<FingerEvent> queue_;
};

}  // namespace tz::quarn::platform
