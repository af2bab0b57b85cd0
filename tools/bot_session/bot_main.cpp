/*
 * Runs a bot session from the command line and, when asked, leaves a report page behind. `botMain`
 * parses the options, builds the driver and gives the bot a function that passes its commands on;
 * the same function collects a replay text as attempts end. What the bot prints goes through a
 * `TeeBuffer`, so the summary can be reused on the page. The driver is finished before the outcome
 * is looked at, and the report is built last, from the bot's rows, the copied text and the
 * collected replays.
 */
#include "bot_session/bot_main.hpp"

#include <iostream>
#include <streambuf>
#include <string>

#include "bot/bot.hpp"
#include "bot_session/bot_report.hpp"
#include "driver/command.hpp"
#include "driver/driver.hpp"
#include "driver/headless_main.hpp"
#include "game/app/balance_cache.hpp"
#include "platform/app/stop_signal.hpp"
#include "platform/net/local_files.hpp"
#include "platform/store/output_file.hpp"
#include "driver/replay_recorder.hpp"

namespace tz::quarn::tools::bot {

namespace {
// A session long enough for any soak; the cap only guards against a typo.
constexpr int kMaxLevels = 100000;
constexpr const char* kUsage = "usage: merge-squad bot --levels N [--data-dir DIR] [--seed S] [--report DIR]\n";

// Passes what the bot prints on to standard output and keeps a copy for the report page.
class TeeBuffer : public std::streambuf {
public:
    explicit TeeBuffer(std::streambuf* out) : out_(out) {}
    const std::string& copy() const { return copy_; }

protected:
    // No put area is set, so single characters arrive here one by one. An end-of-file value
    // carries no character: it is answered with success and neither stored nor passed on.
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        copy_ += static_cast<char>(c);
        return out_->sputc(static_cast<char>(c));
    }
    // Takes whole runs of text in one go. The copy gets all of it, while the result is what the
    // wrapped buffer accepted, so the stream still notices a failed write.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        copy_.append(s, static_cast<std::size_t>(n));
        return out_->sputn(s, n);
    }
    int sync() override { return out_->pubsync(); }

private:
    // Not owned: the wrapped buffer has to outlive this object.
    std::streambuf* out_;
    std::string copy_;
};
}  // namespace

std::optional<BotOptions> parseBotOptions(const std::vector<std::string>& args, std::string& error) {
    BotOptions o;
    bool haveLevels = false;
    OptionsSeen seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--levels" && a != "--data-dir" && a != "--seed" && a != "--report") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        // Asked before the option's value is read; a false answer refuses the whole command line.
        if (!seen.first(a, error)) return std::nullopt;
        if (i + 1 >= args.size()) {
            error = a + (a == "--data-dir" || a == "--report" ? " needs a folder" : " needs a number");
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (a == "--data-dir" || a == "--report") {
            if (value.empty()) {
                error = a + " needs a folder";
                return std::nullopt;
            }
            (a == "--data-dir" ? o.dataDir : o.reportDir) = value;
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
            o.seed = static_cast<std::uint64_t>(*n);
        }
    }
    if (!haveLevels) {
        error = "--levels is required";
        return std::nullopt;
    }
    // Waits until the loop is over because `--data-dir` may follow `--report` and the check needs
    // both. A page that cannot be written is thus refused before any level is played. A folder
    // that does not exist yet is left for `writeBotReport` to make.
    if (!o.reportDir.empty() && platform::directoryExists(o.reportDir)) {
        const std::string page = o.reportDir + "/index.html";
        if (std::string problem = platform::outputPathProblem(page, {{}, o.dataDir}); !problem.empty()) {
            error = "--report cannot write " + page + ": " + problem;
            return std::nullopt;
        }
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
    platform::installStopSignals();
    platform::HostConfig host;
    host.dataDir = options->dataDir;
    host.seed = options->seed;
    // With a report, each attempt is kept as a replay: the scene load that ends an attempt
    // leaves it whole among the recorder's last two levels.
    const bool linkAttempts = !options->reportDir.empty();
    Driver driver = linkAttempts ? Driver(host, std::size_t{2}) : Driver(host);
    std::vector<std::string> attemptReplays;
    // Read after the driver is built, so scenes loaded by then are not taken for the end of an
    // attempt.
    int sceneLoads = driver.engine().sceneLoads();
    if (driver.dataFolder().kind == platform::DataFolderStatus::Kind::InUse) {
        std::cerr << "merge-squad bot: " << driver.dataFolder().sentence << "\n";
        return kExitFolderInUse;
    }
    // The price the game charges and the patience its run speed asks for, from the balance
    // file it read at its launch.
    const BotLimits limits = limitsFor(game::BalanceCache::of(driver.engine()).current());
    // Only text sent to `report` is copied; later writes to `std::cout` itself stay out of the
    // page. The buffer is declared before the stream and the bot, so it outlives both.
    TeeBuffer tee(std::cout.rdbuf());
    std::ostream report(&tee);
    Bot bot(
        [&](const std::string& line) {
            // A stop signal ends the session at the next command, as a stuck game would.
            if (platform::stopRequested()) return std::string(R"({"ok":false,"error":"The session was stopped."})");
            std::string answer;
            driver.runLine(line, answer);
            // A changed count means that this command loaded a scene. If the count goes from 1 to
            // 2, one text is added and 2 is the new mark. The text is taken at once, because the
            // recorder keeps only a few levels. It exists only when the driver was built with a
            // recorder, hence the test of `linkAttempts` first.
            if (linkAttempts && driver.engine().sceneLoads() != sceneLoads) {
                sceneLoads = driver.engine().sceneLoads();
                attemptReplays.push_back(driver.recorder()->text());
            }
            return answer;
        },
        report, limits);
    int code = bot.run(options->levels);
    // Comes before the stop test so that a stopped session is finished as well.
    driver.finish();
    if (platform::stopRequested()) {
        std::cerr << "merge-squad bot: stopped by a signal; the save is on the disk.\n";
        return platform::exitStatusForSignal(platform::stopSignal());
    }
    if (code != 0) std::cerr << "merge-squad bot: " << bot.error() << "\n";
    // Also reached when the bot got stuck, so the attempts played up to then still get their page.
    if (!options->reportDir.empty()) {
        const std::string& text = tee.copy();
        // The page shows the printed text from the first "summary" line end onwards, or all of it
        // when there is none.
        const std::size_t at = text.find("summary\n");
        std::string why;
        if (!writeBotReport(options->reportDir, bot.rows(), at == std::string::npos ? text : text.substr(at), driver.engine(),
                            why, attemptReplays)) {
            std::cerr << "merge-squad bot: " << why << "\n";
            // The session's own failure code wins; a failed report gives 1 only after a session
            // that went well.
            return code != 0 ? code : 1;
        }
        std::cout << "report: " << options->reportDir << "/index.html\n";
    }
    return code;
}

}  // namespace tz::quarn::tools::bot
