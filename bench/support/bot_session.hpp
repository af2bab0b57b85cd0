#pragma once
// The bot playing levels through a driver, its report thrown away: the session that the
// save and replay benchmarks measure.
#include <string>

#include "driver/driver.hpp"

namespace tz::quarn::bench {

void playBotLevels(tools::Driver& driver, int levels);

// As the soak plays them: one level per session of the bot, which keeps counts only, and
// the engine's log emptied after each. Returns false, with the reason, when a level ends
// stuck or writes an error line.
bool playBotLevelsOneAtATime(tools::Driver& driver, int levels, std::string& why);

}  // namespace tz::quarn::bench
