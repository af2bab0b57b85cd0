#pragma once
// `merge-squad bot --report DIR`: the page of the session (report_page.hpp), made from the
// bot's rows, the level templates and the balance the game played, each level's template
// judged as `merge-squad level check` does and drawn as `merge-squad level map` does.
#include <string>
#include <vector>

#include "bot/attempt_report.hpp"
#include "bot/report_page.hpp"

namespace tz::quarn::platform {
class Engine;
}

namespace tz::quarn::tools::bot {

// The page's levels, one a level the session played, in order.
std::vector<ReportLevel> reportLevels(const std::vector<AttemptRow>& rows, platform::Engine& game);

// Writes DIR/index.html (making DIR when need be). `summary` is the bot's summary text.
bool writeBotReport(const std::string& dir, const std::vector<AttemptRow>& rows, const std::string& summary,
                    platform::Engine& game, std::string& error);

}  // namespace tz::quarn::tools::bot
