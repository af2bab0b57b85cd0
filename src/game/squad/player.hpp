#pragma once
// One squad unit. The squad fills in its level, slot, lane and movement; the message
// tree only needs to name units.
#include "platform/core/component.hpp"

namespace tz::quarn::game {

class Player : public platform::Component {};

}  // namespace tz::quarn::game
