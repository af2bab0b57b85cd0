/*
 * Runs a driver session from text lines: the arguments become options, the input is a script file
 * or standard input, and one Driver runs each line and answers on standard output. Messages about
 * the session itself go to standard error. The exit status is 0 for a finished session, 1 when the
 * recording failed by the end, 2 for bad arguments, an unusable script or recording or an overlong
 * script line, kExitFolderInUse for a held data folder, and the signal's status after a stop.
 */
#include "driver/headless_main.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "driver/answer.hpp"
#include "driver/bounded_lines.hpp"
#include "driver/command.hpp"
#include "driver/driver.hpp"
#include "driver/screen_size.hpp"
#include "platform/app/stop_signal.hpp"
#include "platform/store/data_directory.hpp"
#include "platform/store/output_file.hpp"

namespace tz::quarn::tools {

namespace {

constexpr const char* kUsage =
    "usage: merge-squad headless [--data-dir DIR] [--seed N] [--script FILE] [--screen WxH] [--record FILE]\n";

// Why `path` cannot be read as a script, in one sentence; empty when it can be opened. A
// folder opens as a stream and reads as nothing, which would pass for an empty script. A
// pipe is fine: scripts often come from one.
std::string scriptProblem(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A missing file may set ec as well, so it is tested first to get its own sentence.
    if (status.type() == std::filesystem::file_type::not_found) return "the script " + path + " does not exist.";
    if (ec) return "the script " + path + " cannot be read: " + ec.message() + ".";
    if (std::filesystem::is_directory(status)) return "the script " + path + " is a folder, not a file.";
    return {};
}

// Reads up to the end of the line, keeping nothing.
void skipRestOfLine(std::istream& in) {
    // Works on the buffer directly, so the stream's state flags stay as they are. The newline is
    // consumed too, and the next read starts on a fresh line.
    std::streambuf* buffer = in.rdbuf();
    for (int c = buffer ? buffer->sbumpc() : EOF; c != EOF && c != '\n'; c = buffer->sbumpc()) {
    }
}

}  // namespace

// Goes through the arguments once and gives up at the first bad one. The default folder and the
// check of the record path wait until the loop is over, because the options may come in any order.
std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error,
                                                    SessionFlags flags) {
    HeadlessOptions o;
    bool haveDataDir = false;
    OptionsSeen seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) == 0 && !seen.first(a, error)) return std::nullopt;
        // Steps `i` onto the value, so the loop goes on behind it: for --seed 7 at index 0 it
        // returns args[1] and the loop resumes at 2. The next argument is taken whatever it looks
        // like, even if it begins with two dashes.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.host.dataDir = *v;
            haveDataDir = true;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            auto seed = parseInt32(*v);
            // Checked before the cast, which would turn -1 into a huge unsigned seed.
            if (!seed || *seed < 0) {
                error = "--seed needs a non-negative integer";
                return std::nullopt;
            }
            o.host.seed = static_cast<std::uint64_t>(*seed);
        } else if (a == "--screen" && flags.screen) {
            const std::string* v = value("a size WxH");
            if (!v) return std::nullopt;
            auto size = parseScreenSize(*v);
            if (!size) {
                error = "--screen needs a size WxH in pixels, each side from 1 to " + std::to_string(kLargestSide) +
                        " (for example 720x1280), not '" + *v + "'";
                return std::nullopt;
            }
            o.host.screenWidth = size->first;
            o.host.screenHeight = size->second;
        } else if (a == "--script" && flags.script) {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--record") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--record needs a file";
                return std::nullopt;
            }
            o.record = *v;
        } else {
            // Also reached by --screen and --script when the flags switch them off.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!haveDataDir) o.host.dataDir = platform::defaultDataDirectory();
    if (!o.record.empty()) {
        // Refused before anything is made: not even the data folder appears.
        platform::OutputGuard guard{{o.script}, o.host.dataDir};
        if (std::string problem = platform::outputPathProblem(o.record, guard); !problem.empty()) {
            error = "--record cannot write " + o.record + ": " + problem;
            return std::nullopt;
        }
    }
    // Whoever starts the driver by hand plays a game of their own: without a folder, say so.
    o.host.expectsSaving = true;
    return o;
}

int runHeadless(const HeadlessOptions& options, std::istream& in, std::ostream& out) {
    Driver driver(options.host, options.record);
    const platform::DataFolderStatus& folder = driver.dataFolder();
    if (!folder.sentence.empty()) std::cerr << "merge-squad headless: " << folder.sentence << "\n";
    // Only a folder in use ends the session here; for other kinds the sentence is printed and the
    // session goes on.
    if (folder.kind == platform::DataFolderStatus::Kind::InUse) {
        driver.discardRecording();
        return kExitFolderInUse;
    }
    // Asked before the first line is read, so a recording that cannot start does not cost a played
    // session.
    if (std::string why = driver.recordingError(); !why.empty()) {
        std::cerr << "merge-squad headless: " << why << ".\n";
        return 2;
    }
    std::string line;
    std::string answer;
    // A line has an end within the limit, as a replay's does: /dev/zero or a stream without
    // newlines ends the session with a sentence instead of growing one line for ever.
    BoundedLines lines(in, kLongestScriptLine);
    bool tooLong = false;
    while (!driver.quitRequested() && !platform::stopRequested()) {
        const BoundedLines::Read read = lines.next(line);
        if (read == BoundedLines::Read::End) break;
        if (read == BoundedLines::Read::TooLong && options.script.empty()) {
            // Someone typing or a program talking: that line is refused and the talk goes on.
            skipRestOfLine(in);
            out << answerLine(refusal("The line is longer than " + std::to_string(kLongestScriptLine) +
                                      " bytes; it was not read.")) << '\n' << std::flush;
            continue;
        }
        // In a script the later lines may build on the lost one, so the session stops; the lines
        // before it have already run.
        if (read == BoundedLines::Read::TooLong) {
            std::cerr << "merge-squad headless: line " << lines.number() << " is longer than " << kLongestScriptLine
                      << " bytes; the session ends there.\n";
            tooLong = true;
            break;
        }
        // Flushed for each answer, because a program at the other end of a pipe may wait for it
        // before sending its next line.
        if (driver.runLine(line, answer)) out << answer << '\n' << std::flush;
    }
    // Comes before the recording is asked about again, so a failure while finishing is reported
    // too.
    driver.finish();
    // A stop outranks the other results: a failed recording is still printed, but the status is
    // the signal's.
    if (platform::stopRequested()) {
        if (std::string why = driver.recordingError(); !why.empty()) std::cerr << "merge-squad headless: " << why << ".\n";
        return platform::exitStatusForSignal(platform::stopSignal());
    }
    if (std::string why = driver.recordingError(); !why.empty()) {
        std::cerr << "merge-squad headless: " << why << ".\n";
        return 1;
    }
    return tooLong ? 2 : 0;
}

int headlessMain(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseHeadlessOptions(args, error);
    if (!options) {
        std::cerr << "merge-squad headless: " << error << "\n" << kUsage;
        return 2;
    }
    // Installed before the session starts, since runHeadless leaves its loop through
    // stopRequested() and then still calls finish().
    platform::installStopSignals();
    if (options->script.empty()) return runHeadless(*options, std::cin, std::cout);
    if (std::string problem = scriptProblem(options->script); !problem.empty()) {
        std::cerr << "merge-squad headless: " << problem << "\n";
        return 2;
    }
    std::ifstream script(options->script);
    // scriptProblem does not open the file, so one that exists but may not be read is caught here.
    if (!script) {
        std::cerr << "merge-squad headless: the script " << options->script << " cannot be read.\n";
        return 2;
    }
    return runHeadless(*options, script, std::cout);
}

}  // namespace tz::quarn::tools
