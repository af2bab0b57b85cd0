#pragma once
// What the driver's `state` and `events` commands read out of the running game.
#include "driver/driver.hpp"

namespace tz::quarn::tools {

void writeGameState(platform::Engine& engine, Json& out);

}  // namespace tz::quarn::tools
