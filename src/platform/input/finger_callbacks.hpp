#pragma once
// Subscribers to a finger report.
#include "platform/core/listeners.hpp"
#include "platform/input/finger.hpp"

namespace tz::quarn::platform {

using FingerCallbacks = Listeners<const Finger&>;

}  // namespace tz::quarn::platform
