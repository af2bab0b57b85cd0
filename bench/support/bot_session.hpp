#pragma once
// The bot playing levels through a driver, its report thrown away: the session that the
// save and replay benchmarks measure.
#include "driver/driver.hpp"

namespace tz::quarn::bench {

void playBotLevels(tools::Driver& driver, int levels);

}  // namespace tz::quarn::bench
