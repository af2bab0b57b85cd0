#pragma once
// Base of the game-level router; no behaviour of its own.
#include "framework/core/base_manager.hpp"

namespace tz::quarn::framework::game {

class BaseGameManager : public core::BaseManager {
protected:
    BaseGameManager() = default;
};

}  // namespace tz::quarn::framework::game
