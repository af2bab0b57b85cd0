/*
 * Turns command-line arguments into one replay run and its exit status. replayMain parses them,
 * then runReplay makes sure the replay is a regular file on disk, copying standard input there
 * first, because it goes through the file twice: once to check it whole, once to play it. The
 * header of the second reading sets up the Driver's seed and screen, and playLines then draws
 * lines from that same reader, so the header must be read before it is called. Answers go to `out`
 * and complaints to `err`; a run cut short by a signal returns that signal's status.
 */
#include "replay/replay_main.hpp"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <system_error>

#include <sys/stat.h>

#include "driver/answer.hpp"
#include "driver/content_version.hpp"
#include "driver/driver.hpp"
#include "driver/screen_size.hpp"
#include "platform/app/stop_signal.hpp"
#include "platform/store/output_file.hpp"
#include "replay/replay_player.hpp"
#include "replay/temporary_folder.hpp"

namespace tz::quarn::tools {

namespace {

constexpr const char* kUsage =
    "usage: merge-squad replay FILE|- [--pictures DIR [--every SECONDS] [--screen WxH]] [--game-hours H]\n";

// Largest replay taken from standard input, which is kept in the temporary folder while it
// plays: far more than the game-time limit lets a real recording hold.
constexpr std::uintmax_t kLargestPipedBytes = 1ULL << 30;

// Why `path` cannot be played, in one sentence; empty when it is a regular file. A pipe or
// a device is refused at once: a replay is read twice (checked, then played), and a FIFO
// nobody writes to would wait for ever.
std::string fileProblem(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file is accepted and a link to nothing
    // counts as a file that does not exist.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a part of the path before the last is no folder, as in
        // notes.txt/a.replay; for the user that is the same as a missing file. Other failures,
        // such as no permission, keep the system's own words.
        if (errno == ENOENT || errno == ENOTDIR) return "the replay " + clipped(path) + " does not exist";
        return "the replay " + clipped(path) + " cannot be read: " + std::generic_category().message(errno);
    }
    if (S_ISDIR(info.st_mode)) return "the replay " + clipped(path) + " is a folder, not a file";
    if (!S_ISREG(info.st_mode)) {
        return "the replay " + clipped(path) + " is not a regular file (a pipe or a device); for a pipe use 'replay -'";
    }
    // The empty string is the success value here, so every refusal above has to return some text.
    return {};
}

// Standard input copied into `to`; false and why when it cannot be.
bool spoolStandardInput(const std::string& to, std::string& why) {
    // Opened before anything is read, so a folder that cannot be written to is reported without
    // waiting for input.
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) {
        why = "standard input cannot be kept in the temporary folder";
        return false;
    }
    char buffer[1 << 16];
    std::uintmax_t total = 0;
    // The last block is usually short: read() then reports failure, yet gcount() still holds its
    // bytes. With 100000 bytes the first read gives 65536 and the second fails with 34464, which
    // must be written too; the third gives 0 and ends the loop.
    while (!platform::stopRequested() && (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0)) {
        total += static_cast<std::uintmax_t>(std::cin.gcount());
        // Counted before the write, so the copy on disk does not grow past the limit. The shift by
        // 20 turns bytes into MiB: 1 << 30 bytes print as 1024 MiB.
        if (total > kLargestPipedBytes) {
            why = "the replay on standard input is larger than " + std::to_string(kLargestPipedBytes >> 20) + " MiB";
            return false;
        }
        out.write(buffer, std::cin.gcount());
    }
    // Closing flushes what the stream still buffers, so a full disk may show only now. A write
    // that failed inside the loop leaves the stream in a failed state as well, so this one check
    // covers both.
    out.close();
    if (!out) {
        why = "standard input cannot be kept in the temporary folder (is the disk full?)";
        return false;
    }
    return true;
}

// Plays `reader`'s lines on `driver`, printing each `expect`'s answer (and drawing the
// strip, when asked); the exit status.
int playLines(ReplayReader& reader, Driver& driver, const ReplayOptions& options, const std::string& name,
              std::ostream& out, std::ostream& err) {
    ReplayPlayer player(driver, reader);
    // Stays empty when no pictures folder was given, and the code below tests it wherever pictures
    // matter.
    std::optional<PictureStrip> strip;
    if (!options.pictures.dir.empty()) strip.emplace(options.pictures);
    std::string why;
    // Draws the game as it stands now, with the verdict when an `expect` caused the picture and
    // null when only time did. Without a strip it returns true, so callers treat false purely as a
    // failed picture, already reported.
    auto picture = [&](const ExpectVerdict* verdict) {
        if (!strip || strip->take(driver.engine(), player.frame(), verdict, why)) return true;
        err << "merge-squad replay: no picture: " << why << ".\n";
        return false;
    };
    // The strip starts with the game before its first line has been played.
    if (!picture(nullptr)) return 2;
    std::size_t printed = 0;
    for (;;) {
        // With pictures the player is asked to stop at the next one due; without them the largest
        // count lets it run on to the next `expect` or the end.
        const std::int64_t frames = strip ? strip->framesToNext(player.frame()) : INT64_MAX;
        const ReplayPlayer::Played played = player.play(frames);
        // The player keeps all its verdicts, so `printed` marks how many have been answered
        // already. With 3 verdicts and `printed` at 2, only the third is written.
        for (; printed < player.verdicts().size(); ++printed) {
            const ExpectVerdict& v = player.verdicts()[printed];
            Json result{{"ok", true}, {"match", v.match}};
            if (!v.match) result["digest"] = v.digest;
            result["line"] = v.line;
            out << answerLine(result) << '\n';
            if (!picture(&v)) return 2;
        }
        // An `expect` has had its picture in the loop above, so only a stop for time draws one
        // here.
        if (played == ReplayPlayer::Played::Frames && !picture(nullptr)) return 2;
        // Tested after the verdicts are printed, so an `expect` checked just before the end or a
        // signal still gets its answer line.
        if (played == ReplayPlayer::Played::End || platform::stopRequested()) break;
    }
    // Looked at before any result is formed: a run that was cut short has no verdict on the whole
    // replay, so no index and no summary are written.
    if (platform::stopRequested()) {
        err << "merge-squad replay: stopped by a signal before the end.\n";
        return platform::exitStatusForSignal(platform::stopSignal());
    }
    if (!player.error().empty()) {
        err << "merge-squad replay: " << name << " " << player.error() << ". A replay with a refused line proves nothing.\n";
        return 2;
    }
    const ExpectVerdict* mismatch = player.firstMismatch();
    const std::string verdict = mismatch ? "mismatch" : "match";
    // The index goes first, so that when it cannot be written no summary line claims a finished
    // run.
    if (strip && !strip->writeIndex(name, verdict, mismatch, why)) {
        err << "merge-squad replay: " << why << ".\n";
        return 2;
    }
    const std::string gameVersion = driver.engine().version();
    Json summary;
    // `ok` says that the replay was played through, not that it matched: a mismatch also has `ok`
    // true, and shows in `replay`, `first_mismatch` and exit status 1.
    summary["ok"] = true;
    summary["replay"] = verdict;
    summary["expects"] = player.verdicts().size();
    summary["version"] = reader.header().version;
    if (reader.header().version != gameVersion) summary["game_version"] = gameVersion;
    const std::string& content = reader.header().content;
    // A header that names no content gives null rather than an empty string, so a reader of the
    // summary can tell that nothing was recorded.
    summary["content"] = content.empty() ? Json(nullptr) : Json(content);
    if (content != contentVersion()) summary["game_content"] = contentVersion();
    summary["first_mismatch"] = mismatch ? Json{{"line", mismatch->line}, {"expected", mismatch->expected}, {"digest", mismatch->digest}}
                                         : Json();
    if (strip) summary["pictures"] = strip->pictures().size();
    out << answerLine(summary) << '\n' << std::flush;
    return mismatch ? 1 : 0;
}

}  // namespace

// Goes through the arguments once, in any order. Checks that need more than one argument wait
// until after the loop, so `--every` may come before the `--pictures` it depends on.
std::optional<ReplayOptions> parseReplayOptions(const std::vector<std::string>& args, std::string& error) {
    ReplayOptions o;
    std::set<std::string> given;
    bool haveEvery = false, haveScreen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone `-` is not an option but the path that means standard input, hence the length
        // test.
        const bool option = a.size() > 1 && a.front() == '-';
        // insert() reports false for a name already in the set, so a second `--every` is refused
        // instead of replacing the first.
        if (option && !given.insert(a).second) {
            error = clipped(a) + " is given twice";
            return std::nullopt;
        }
        // Takes the argument after the option and moves `i` onto it, so the loop does not look at
        // it again. In `--pictures out --every 2`, `out` is taken at index 0 and the loop goes on
        // at index 2. A value that starts with a dash is taken as it is.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--game-hours") {
            const std::string* v = value("a number of hours");
            if (!v) return std::nullopt;
            // The seconds parser serves here as a plain number parser; the hours become seconds
            // only once they are in range, so 48 gives a limit of 172800.
            auto hours = parseSeconds(*v);
            if (!hours || *hours <= 0 || *hours > 24.0 * 365) {
                error = "--game-hours needs a number of hours above 0, at most a year (8760)";
                return std::nullopt;
            }
            o.limits.gameSeconds = *hours * 3600.0;
        } else if (a == "--pictures") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--pictures needs a folder";
                return std::nullopt;
            }
            o.pictures.dir = *v;
        } else if (a == "--every") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            auto seconds = parseSeconds(*v);
            if (!seconds || *seconds < 1.0 / 60.0 || *seconds > 86400) {
                error = "--every needs seconds of game time from one frame (1/60) to a day (86400)";
                return std::nullopt;
            }
            o.pictures.everySeconds = *seconds;
            haveEvery = true;
        } else if (a == "--screen") {
            const std::string* v = value("a size WxH");
            if (!v) return std::nullopt;
            o.pictures.size = parseScreenSize(*v);
            if (!o.pictures.size) {
                error = "--screen needs a size WxH in pixels (for example 360x640), not '" + clipped(*v) + "'";
                return std::nullopt;
            }
            haveScreen = true;
        } else if (!option) {
            // An empty argument leaves the path empty and is caught after the loop as a missing
            // FILE.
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
    if ((haveEvery || haveScreen) && o.pictures.dir.empty()) {
        // When both options were given without a folder, the message names `--every`.
        error = std::string(haveEvery ? "--every" : "--screen") + " is for pictures: give --pictures DIR too";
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
    // From here on both sources are an ordinary file at `file`, which can be rewound; only `name`
    // in the messages still tells them apart.
    const std::string file = piped ? folder.path() + "/standard-input.replay" : options.path;
    std::string why;
    // The two helpers report differently: the copy returns false and fills `why`, while
    // fileProblem returns the reason itself, empty when there is none. Either way `why` holds the
    // sentence once this branch is entered.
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
    // A signal that came during the check ends the run before a game is built.
    if (platform::stopRequested()) return platform::exitStatusForSignal(platform::stopSignal());
    // The check read to the end and left the stream's end and fail flags set; seekg does nothing
    // while the fail flag is set, so they are cleared first.
    in.clear();
    in.seekg(0);
    ReplayReader reader(in, options.limits);
    // The same header passed the check a moment ago, so a failure now points to a file that
    // changed in between.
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
    // The host configuration above carries only size and pixel ratio; this call brings the safe
    // insets too, before the first line is played.
    applyReplayScreen(header.screen, driver.engine().screen());
    const std::string gameVersion = driver.engine().version();
    // A different version, or different content below, is only a warning: the replay is still
    // played and the exit status depends on its expects.
    if (header.version != gameVersion) {
        err << "merge-squad replay: recorded by version " << header.version << ", played by version " << gameVersion
            << "; it may differ for that reason alone.\n";
    }
    const std::string gameContent = contentVersion();
    if (header.content != gameContent) {
        err << "merge-squad replay: made for other content ("
            << (header.content.empty() ? "recorded before replays named their content" : "content " + header.content)
            << "), played on content " << gameContent << "; it may differ for that reason alone.\n";
    }
    if (!options.pictures.dir.empty()) {
        std::filesystem::create_directories(options.pictures.dir, ec);
        // The error code of the creation is not consulted: asking whether the folder is there now
        // covers one just made, one that existed and one that could not be made.
        if (!std::filesystem::is_directory(options.pictures.dir)) {
            err << "merge-squad replay: the folder " << clipped(options.pictures.dir) << " for pictures cannot be made.\n";
            return 2;
        }
        // The strip never lands on the replay it shows.
        const std::string page = options.pictures.dir + "/index.html";
        if (std::string problem = platform::outputPathProblem(page, {{file}, {}}); !problem.empty()) {
            err << "merge-squad replay: " << clipped(page) << " " << problem << ".\n";
            return 2;
        }
    }
    return playLines(reader, driver, options, name, out, err);
}

std::string replayFileProblem(const std::string& path) { return fileProblem(path); }

// Plays with the default limits and no pictures. Exceptions pass through to the caller; only
// replayMain turns them into status 2.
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
    // Comes before the run, whose loops poll stopRequested() to end in an orderly way.
    installReplayStopSignals();
    // Whatever ends the run, the temporary folder goes with the frames that made it.
    try {
        // The handlers below are what guarantees the unwinding: with an exception that nobody
        // catches, the program may end without running destructors.
        return runReplay(*options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "merge-squad replay: the replay stopped on a fault: " << clipped(e.what()) << ".\n";
    } catch (...) {
        std::cerr << "merge-squad replay: the replay stopped on a fault.\n";
    }
    return 2;
}

}  // namespace tz::quarn::tools
