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
// `attemptReplays` holds a replay of each attempt, in the order of the rows' attempts; each
// level's row then links to the replay of its attempt (DIR/level-N.replay) and to its strip
// of pictures (DIR/level-N/index.html).
bool writeBotReport(const std::string& dir, const std::vector<AttemptRow>& rows, const std::string& summary,
                    platform::Engine& game, std::string& error, const std::vector<std::string>& attemptReplays = {});

}  // namespace tz::quarn::tools::bot
