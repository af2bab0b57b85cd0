#pragma once
// One board slot. The board fills in its id, column, unit and saved level; the message
// tree only needs to name slots.
#include "platform/core/component.hpp"

namespace tz::quarn::game {

class Grid : public platform::Component {};

}  // namespace tz::quarn::game
