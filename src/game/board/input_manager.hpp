#pragma once
// Picks units up, drags and drops them on the board. Here: its routing; the board's touch
// handling fills in the operations.
#include "framework/core/base_manager.hpp"

namespace tz::quarn::game {

class InputManager : public framework::core::BaseManager {
public:
    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;
    // The run has started: no unit can be picked up any more.
    void DisableSelection();
};

}  // namespace tz::quarn::game
