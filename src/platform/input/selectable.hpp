#pragma once
// Marks an object (with its children's colliders) as one a finger can pick.
#include "platform/core/component.hpp"

namespace tz::quarn::platform {

class Selectable : public Component {};

}  // namespace tz::quarn::platform
