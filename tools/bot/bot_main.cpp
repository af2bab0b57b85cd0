/*
 * Runs a bot session from the command line. `botMain` turns the arguments into options, warns
 * about a data folder it cannot write in, builds a driver on those options and lets a `Bot` play
 * the asked number of levels through it. The order matters: the driver must exist before its
 * folder status and the balance's unit price can be read, and both are settled before the bot
 * sends its first command.
 */
#include "bot/bot_main.hpp"

#include <iostream>

#include "bot/bot.hpp"
#include "driver/command.hpp"
#include "driver/driver.hpp"
#include "platform/net/local_files.hpp"
#include "driver/headless_main.hpp"
#include "game/app/balance_cache.hpp"

namespace tz::quarn::tools::bot {

namespace {
// A session long enough for any soak; the cap only guards against a typo.
constexpr int kMaxLevels = 100000;
constexpr const char* kUsage = "usage: merge-squad bot --levels N [--data-dir DIR] [--seed S]\n";
}  // namespace

// Walks the arguments as pairs of option and value, in any order. An option given twice keeps the
// later value, so `--levels 3 --levels 5` plays 5 levels. On a refusal `error` holds the reason
// for `botMain` to print.
std::optional<BotOptions> parseBotOptions(const std::vector<std::string>& args, std::string& error) {
    BotOptions o;
    bool haveLevels = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--levels" && a != "--data-dir" && a != "--seed") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + (a == "--data-dir" ? " needs a folder" : " needs a number");
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (a == "--data-dir") {
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = value;
            continue;
        }
        auto n = parseInt32(value);
        if (a == "--levels") {
            if (!n || *n < 1 || *n > kMaxLevels) {
                error = "--levels needs a whole number from 1 to " + std::to_string(kMaxLevels);
                return std::nullopt;
            }
            o.levels = *n;
            haveLevels = true;
        } else {
            if (!n || *n < 0) {
                error = "--seed needs a non-negative integer";
                return std::nullopt;
            }
            // The sign is checked before this cast, since -1 would wrap to 18446744073709551615.
            o.seed = static_cast<std::uint64_t>(*n);
        }
    }
    if (!haveLevels) {
        error = "--levels is required";
        return std::nullopt;
    }
    return o;
}

int botMain(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseBotOptions(args, error);
    if (!options) {
        std::cerr << "merge-squad bot: " << error << "\n" << kUsage;
        return 2;
    }
    if (!options->dataDir.empty()) {
        std::string why;
        if (!platform::canWriteInFolder(options->dataDir, &why)) {
            std::cerr << "merge-squad bot: the data folder " << options->dataDir << " cannot be written (" << why
                      << "); the bot plays without saving.\n";
        }
    }
    platform::HostConfig host;
    host.dataDir = options->dataDir;
    host.seed = options->seed;
    Driver driver(host);
    // Leaves before a bot exists, so no command is sent to a game whose folder is taken.
    if (driver.dataFolder().kind == platform::DataFolderStatus::Kind::InUse) {
        std::cerr << "merge-squad bot: " << driver.dataFolder().sentence << "\n";
        return kExitFolderInUse;
    }
    BotLimits limits;
    // The price the game charges, from the balance file it read at its launch.
    limits.unitPrice = game::BalanceCache::of(driver.engine()).current().economy.unitPrice;
    // Beyond `limits`, the bot reaches the game through this function: one command line in, one
    // answer line out. It holds `driver` by reference, so the driver has to outlive the bot.
    Bot bot(
        [&driver](const std::string& line) {
            std::string answer;
            driver.runLine(line, answer);
            return answer;
        },
        std::cout, limits);
    int code = bot.run(options->levels);
    if (code != 0) std::cerr << "merge-squad bot: " << bot.error() << "\n";
    return code;
}

}  // namespace tz::quarn::tools::bot
