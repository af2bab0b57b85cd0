#pragma once
// `merge-squad bot --levels N [--data-dir DIR] [--seed S] [--report DIR]`
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tz::quarn::tools::bot {

struct BotOptions {
    int levels = 0;
    std::string dataDir;  // empty: a fresh game kept in memory, so no player's save is touched
    std::uint64_t seed = 1;
    std::string reportDir;  // empty: no page; else DIR/index.html besides the table
};

// Parses the arguments after the sub-command; nothing and a reason when malformed.
std::optional<BotOptions> parseBotOptions(const std::vector<std::string>& args, std::string& error);

// Runs the session on a driver of its own; the report goes to standard output. Exit codes:
// 0 the session ran to its end, 1 the game or the driver got stuck, 2 a malformed command line,
// 3 the data folder is in use by another running game.
int botMain(const std::vector<std::string>& args);

}  // namespace tz::quarn::tools::bot
