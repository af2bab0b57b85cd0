#include "replay/replay_main.hpp"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include <sys/stat.h>

#include "driver/answer.hpp"
#include "driver/driver.hpp"
#include "platform/app/stop_signal.hpp"
#include "replay/temporary_folder.hpp"

namespace tz::quarn::tools {

namespace {

constexpr const char* kUsage = "usage: merge-squad replay FILE|- [--game-hours H]\n";

// Largest replay taken from standard input, which is kept in the temporary folder while it
// plays: far more than the game-time limit lets a real recording hold.
constexpr std::uintmax_t kLargestPipedBytes = 1ULL << 30;

// Why `path` cannot be played, in one sentence; empty when it is a regular file. A pipe or
// a device is refused at once: a replay is read twice (checked, then played), and a FIFO
// nobody writes to would wait for ever.
std::string fileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "the replay " + clipped(path) + " does not exist";
        return "the replay " + clipped(path) + " cannot be read: " + std::generic_category().message(errno);
    }
    if (S_ISDIR(info.st_mode)) return "the replay " + clipped(path) + " is a folder, not a file";
    if (!S_ISREG(info.st_mode)) {
        return "the replay " + clipped(path) + " is not a regular file (a pipe or a device); for a pipe use 'replay -'";
    }
    return {};
}

// Standard input copied into `to`; false and why when it cannot be.
bool spoolStandardInput(const std::string& to, std::string& why) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) {
        why = "standard input cannot be kept in the temporary folder";
        return false;
    }
    char buffer[1 << 16];
    std::uintmax_t total = 0;
    while (!platform::stopRequested() && (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0)) {
        total += static_cast<std::uintmax_t>(std::cin.gcount());
        if (total > kLargestPipedBytes) {
            why = "the replay on standard input is larger than " + std::to_string(kLargestPipedBytes >> 20) + " MiB";
            return false;
        }
        out.write(buffer, std::cin.gcount());
    }
    out.close();
    if (!out) {
        why = "standard input cannot be kept in the temporary folder (is the disk full?)";
        return false;
    }
    return true;
}

// Plays `reader`'s lines on `driver`, printing each `expect`'s answer; the exit status.
int playLines(ReplayReader& reader, Driver& driver, const std::string& name, std::ostream& out, std::ostream& err) {
    int expects = 0;
    Json firstMismatch;  // null until one
    while (!platform::stopRequested() && !driver.quitRequested()) {
        std::optional<ReplayLine> line = reader.next();
        if (!line) break;
        if (line->screen) {
            applyReplayScreen(*line->screen, driver.engine().screen());
            continue;
        }
        Json result = Json::parse(driver.execute(*line->command), nullptr, false);
        if (result.is_discarded()) result = Json::object();
        if (!result.value("ok", false)) {
            err << "merge-squad replay: " << name << " line " << line->number << ": the game refused '"
                << clipped(line->command->name) << "': " << result.value("error", std::string("no reason given"))
                << " A replay with a refused line proves nothing.\n";
            return 2;
        }
        if (line->command->name != "expect") continue;
        ++expects;
        result["line"] = line->number;
        if (!result.value("match", false) && firstMismatch.is_null()) {
            firstMismatch = Json{{"line", line->number},
                                 {"expected", clipped(line->command->args[0])},
                                 {"digest", result.value("digest", std::string())}};
        }
        out << answerLine(result) << '\n';
    }
    if (platform::stopRequested()) {
        err << "merge-squad replay: stopped by a signal before the end.\n";
        return platform::exitStatusForSignal(platform::stopSignal());
    }
    if (reader.failed()) {
        err << "merge-squad replay: " << name << " " << reader.error() << ".\n";
        return 2;
    }
    const std::string gameVersion = driver.engine().version();
    Json summary;
    summary["ok"] = true;
    summary["replay"] = firstMismatch.is_null() ? "match" : "mismatch";
    summary["expects"] = expects;
    summary["version"] = reader.header().version;
    if (reader.header().version != gameVersion) summary["game_version"] = gameVersion;
    summary["first_mismatch"] = firstMismatch;
    out << answerLine(summary) << '\n' << std::flush;
    return firstMismatch.is_null() ? 0 : 1;
}

}  // namespace

std::optional<ReplayOptions> parseReplayOptions(const std::vector<std::string>& args, std::string& error) {
    ReplayOptions o;
    bool haveHours = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--game-hours") {
            if (haveHours) {
                error = "--game-hours is given twice";
                return std::nullopt;
            }
            auto hours = i + 1 < args.size() ? parseSeconds(args[i + 1]) : std::nullopt;
            if (!hours || *hours <= 0 || *hours > 24.0 * 365) {
                error = "--game-hours needs a number of hours above 0, at most a year (8760)";
                return std::nullopt;
            }
            o.limits.gameSeconds = *hours * 3600.0;
            haveHours = true;
            ++i;
        } else if (a == "-" || (!a.empty() && a.front() != '-')) {
            if (!o.path.empty()) {
                error = "one replay FILE is taken";
                return std::nullopt;
            }
            o.path = a;
        } else {
            error = "unknown option " + clipped(a);
            return std::nullopt;
        }
    }
    if (o.path.empty()) {
        error = "a replay FILE is needed ('-' for standard input)";
        return std::nullopt;
    }
    return o;
}

int runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    // The data folder of the game, and a replay from standard input, live here.
    TemporaryFolder folder("merge-squad-replay");
    if (folder.path().empty()) {
        err << "merge-squad replay: no temporary data folder could be made.\n";
        return 2;
    }
    const bool piped = options.path == "-";
    const std::string name = piped ? std::string("(standard input)") : clipped(options.path);
    const std::string file = piped ? folder.path() + "/standard-input.replay" : options.path;
    std::string why;
    if (piped ? !spoolStandardInput(file, why) : !(why = fileProblem(file)).empty()) {
        if (platform::stopRequested()) return platform::exitStatusForSignal(platform::stopSignal());
        err << "merge-squad replay: " << why << ".\n";
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "merge-squad replay: the replay " << name << " cannot be read.\n";
        return 2;
    }
    // Checked whole before anything plays: a damaged line, a replay that asks for too much
    // game time or one that checks nothing is refused at once.
    auto outline = outlineReplay(in, why, options.limits);
    if (!outline) {
        err << "merge-squad replay: " << name << " " << why << ".\n";
        return 2;
    }
    if (platform::stopRequested()) return platform::exitStatusForSignal(platform::stopSignal());
    in.clear();
    in.seekg(0);
    ReplayReader reader(in, options.limits);
    if (!reader.readHeader()) {
        err << "merge-squad replay: " << name << " " << reader.error() << " (the file changed while it was read).\n";
        return 2;
    }
    const ReplayHeader& header = reader.header();
    std::error_code ec;
    const std::string dataDir = folder.path() + "/data";
    std::filesystem::create_directory(dataDir, ec);
    platform::HostConfig host;
    host.dataDir = dataDir;
    host.seed = header.seed;
    host.screenWidth = header.screen.width;
    host.screenHeight = header.screen.height;
    host.screenPixelRatio = header.screen.pixelRatio;
    Driver driver(host);
    applyReplayScreen(header.screen, driver.engine().screen());
    const std::string gameVersion = driver.engine().version();
    if (header.version != gameVersion) {
        err << "merge-squad replay: recorded by version " << header.version << ", played by version " << gameVersion
            << "; it may differ for that reason alone.\n";
    }
    return playLines(reader, driver, name, out, err);
}

int runReplay(const std::string& path, std::ostream& out, std::ostream& err) {
    ReplayOptions options;
    options.path = path;
    return runReplay(options, out, err);
}

int replayMain(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseReplayOptions(args, error);
    if (!options) {
        std::cerr << "merge-squad replay: " << error << "\n" << kUsage;
        return 2;
    }
    installReplayStopSignals();
    // Whatever ends the run, the temporary folder goes with the frames that made it.
    try {
        return runReplay(*options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "merge-squad replay: the replay stopped on a fault: " << clipped(e.what()) << ".\n";
    } catch (...) {
        std::cerr << "merge-squad replay: the replay stopped on a fault.\n";
    }
    return 2;
}

}  // namespace tz::quarn::tools
