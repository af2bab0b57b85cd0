// merge-squad: the game's one binary. The mode chooses the host; every mode is one row of
// the table below, which is also what --help prints.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "bot_session/bot_main.hpp"
#include "demo/headless_demo.hpp"
#include "driver/headless_main.hpp"
#include "level/level_main.hpp"
#include "platform/app/desktop/desktop_host.hpp"
#include "platform/app/stop_signal.hpp"
#include "replay/replay_main.hpp"
#include "replay/replay_watch.hpp"
#include "replay/temporary_folder.hpp"
#include "replay/watched_replay.hpp"
#include "driver/replay_recorder.hpp"

namespace {

using Args = std::vector<std::string>;

constexpr const char* kWatchUsage = "usage: merge-squad play --replay FILE [--speed X]\n";

// Gets the whole argument list of `play`, with `--replay` still in it. Bad arguments, an
// unreadable file and a replay the watch refuses all end with status 2 before a window is opened.
int watchReplay(const Args& args) {
    std::string path;
    double speed = 1.0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A flag in the last place has no value to take, so `++i` would run past the end. Such a
        // flag falls to the final branch and is refused there, as is a second `--replay` once a
        // path is set. A repeated `--speed` is allowed, and the later one counts.
        const bool last = i + 1 >= args.size();
        if (args[i] == "--replay" && !last && path.empty()) {
            path = args[++i];
        } else if (args[i] == "--speed" && !last) {
            // The seconds parser serves here for a plain number. Both bounds are inclusive, so a
            // speed equal to kSlowest or kFastest passes.
            auto x = tz::quarn::tools::parseSeconds(args[++i]);
            if (!x || *x < tz::quarn::tools::ReplayWatch::kSlowest || *x > tz::quarn::tools::ReplayWatch::kFastest) {
                std::cerr << "merge-squad play: --speed needs a number from 0.25 to 8\n" << kWatchUsage;
                return 2;
            }
            speed = *x;
        } else {
            std::cerr << "merge-squad play: with --replay only --speed is taken, not '" << args[i] << "'\n" << kWatchUsage;
            return 2;
        }
    }
    if (path.empty()) {
        std::cerr << "merge-squad play: --replay needs a FILE\n" << kWatchUsage;
        return 2;
    }
    if (std::string problem = tz::quarn::tools::replayFileProblem(path); !problem.empty()) {
        std::cerr << "merge-squad play: " << problem << ".\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // `in` is in a failed state when the file could not be opened. An empty file sets the fail bit
    // on `text` instead, so it gets past this check and reaches ReplayWatch as empty text.
    if (!in) {
        std::cerr << "merge-squad play: the replay " << path << " cannot be read.\n";
        return 2;
    }
    tz::quarn::tools::installReplayStopSignals();
    // Each play from the start gets a fresh data folder, as `replay` plays on one.
    tz::quarn::tools::ReplayWatch watch(text.str(), speed,
                                        [] { return tz::quarn::tools::makeTemporaryFolder("merge-squad-watch"); });
    if (!watch.ok()) {
        std::cerr << "merge-squad play: " << path << " " << watch.error() << ".\n";
        return 2;
    }
    tz::quarn::tools::WatchedReplay shown(watch);
    const int code = tz::quarn::platform::runDesktopShowing(shown, "Merge Squad - " + path, std::cerr);
    // A signal's status replaces only a success. When the window itself failed, its own code is
    // returned even if a stop was also asked for.
    if (code == 0 && tz::quarn::platform::stopRequested()) {
        return tz::quarn::platform::exitStatusForSignal(tz::quarn::platform::stopSignal());
    }
    return code;
}

int play(const Args& args) {
    // Found at any position, `--replay` hands over the whole list, because that form takes other
    // flags than a live game does and has its own parser.
    if (std::find(args.begin(), args.end(), "--replay") != args.end()) return watchReplay(args);
    std::string error;
    // Shares the parser of the headless mode with `--screen` and `--script` turned off. An empty
    // result means that `error` says why.
    auto options = tz::quarn::tools::parseHeadlessOptions(args, error, {.screen = false, .script = false});
    if (!options) {
        std::cerr << "merge-squad play: " << error << "\nusage: merge-squad play [--data-dir DIR] [--seed N] [--record FILE]\n";
        return 2;
    }
    tz::quarn::platform::installStopSignals();
    // Lives outside the callbacks because one makes it and the other ends it. Both capture
    // `recorder` by reference, and the first also `options`, so these locals must outlast the
    // runDesktop call.
    std::unique_ptr<tz::quarn::tools::ReplayRecorder> recorder;
    tz::quarn::platform::DesktopOptions desktop;
    if (!options->record.empty()) {
        // The recorder needs the runner, which exists only once the host has built it, hence a
        // callback and not a plain construction here.
        desktop.beforeStart = [&](tz::quarn::platform::AppRunner& runner) {
            recorder = std::make_unique<tz::quarn::tools::ReplayRecorder>(runner, options->record);
        };
        // The recorder is destroyed here, while the runner it was built on still exists. Left to
        // the end of play(), it could outlive that runner. The null check covers an end that comes
        // without beforeStart having made one.
        desktop.afterEnd = [&](tz::quarn::platform::AppRunner&) {
            if (recorder && !recorder->ok()) std::cerr << "merge-squad play: " << recorder->error() << ".\n";
            recorder.reset();
        };
    }
    int code = tz::quarn::platform::runDesktop(tz::quarn::game::gameApp(), options->host, std::cerr, desktop);
    if (code == 0 && tz::quarn::platform::stopRequested()) {
        return tz::quarn::platform::exitStatusForSignal(tz::quarn::platform::stopSignal());
    }
    // Status 1 is what leads to the demo; every other code goes straight back. With `--record`
    // there is no demo either: it takes only an output stream and would leave the wanted recording
    // unmade.
    if (code != 1 || !options->record.empty()) return code;
    // No display: show what a first level looks like, played headless.
    std::cerr << "\nHere is a short headless game instead:\n\n";
    return tz::quarn::tools::runHeadlessDemo(std::cout);
}

// `level check ...` and `level map ...` are one tool that takes its verb first.
int levelTool(const char* verb, const Args& args) {
    // The row's words were cut off before it ran, so the verb is put back: `level check a b`
    // arrives here as {a, b} and goes on as {check, a, b}.
    Args withVerb{verb};
    withVerb.insert(withVerb.end(), args.begin(), args.end());
    return tz::quarn::tools::level::levelMain(withVerb);
}

// One row serves both dispatch and help: findMode compares `words` with the start of the command
// line, and `run` gets only the arguments after them. Its result is the exit status of the
// process.
struct Mode {
    std::vector<std::string> words;  // the mode's name on the command line, one word or more
    const char* options;             // as --help shows them
    const char* what;
    std::function<int(const Args&)> run;
};

const std::vector<Mode>& modes() {
    // Built at the first call and kept until exit, which findMode relies on when it returns a
    // pointer to a row. The order of rows is the order in the help.
    static const std::vector<Mode> table = {
        {{"play"}, "[--data-dir DIR] [--seed N] [--record FILE] | --replay FILE [--speed X]",
         "plays in a window (the default mode); --record writes the session as a replay; --replay shows one "
         "(Space pauses, Right steps, + and - change the speed, Home starts again)",
         play},
        {{"headless"}, "[--data-dir DIR] [--seed N] [--script FILE] [--screen WxH] [--record FILE]",
         "plays by the driver's line protocol on standard input or from FILE, without a window",
         tz::quarn::tools::headlessMain},
        {{"replay"}, "FILE|- [--pictures DIR [--every SECONDS] [--screen WxH]] [--game-hours H]",
         "plays a replay headless on a fresh data folder and says whether it matched; --pictures draws it as a strip",
         tz::quarn::tools::replayMain},
        {{"bot"}, "--levels N [--data-dir DIR] [--seed S] [--report DIR]",
         "plays N levels as a sensible player would: the balance report; --report also writes DIR/index.html",
         tz::quarn::tools::bot::botMain},
        {{"level", "check"}, "[--json] [--level N] [--balance FILE] FILE...",
         "checks level templates: their verdict, hazards, money and the smallest squad that wins",
         [](const Args& args) { return levelTool("check", args); }},
        {{"level", "map"}, "FILE --png OUT [--size WxH] [--level N] [--balance FILE]",
         "draws a level template from above into a PNG", [](const Args& args) { return levelTool("map", args); }},
        {{"demo"}, "", "a short narrated game, headless",
         [](const Args&) { return tz::quarn::tools::runHeadlessDemo(std::cout); }},
    };
    return table;
}

void printMode(const Mode& mode, std::FILE* to) {
    std::string name;
    for (const std::string& word : mode.words) name += (name.empty() ? "" : " ") + word;
    std::fprintf(to, "  merge-squad %s %s\n      %s\n", name.c_str(), mode.options, mode.what);
}

void printHelp(std::FILE* to) {
    std::fprintf(to, "usage: merge-squad [MODE] [OPTIONS]\n\nmodes:\n");
    for (const Mode& mode : modes()) printMode(mode, to);
    std::fprintf(to, "\n  merge-squad --help   prints this\n");
}

// The rows of the modes that begin with `word` and say more after it; false when none does.
bool printSubcommands(const std::string& word, std::FILE* to) {
    // The heading waits for the first matching row, so a word that begins no longer mode prints
    // nothing and main() can go on to its own message.
    bool any = false;
    for (const Mode& mode : modes()) {
        if (mode.words.size() < 2 || mode.words.front() != word) continue;
        if (!any) std::fprintf(to, "usage: merge-squad %s SUBCOMMAND [OPTIONS]\n\nsubcommands:\n", word.c_str());
        any = true;
        printMode(mode, to);
    }
    return any;
}

// The row whose words begin `args`, or nullptr.
const Mode* findMode(const Args& args) {
    const Mode* best = nullptr;
    for (const Mode& mode : modes()) {
        // The length is tested first because std::equal reads as many arguments as the row has
        // words.
        if (mode.words.size() > args.size()) continue;
        if (!std::equal(mode.words.begin(), mode.words.end(), args.begin())) continue;
        // The longest match wins whatever the order of rows: with rows for both `level` and `level
        // check`, the arguments `level check x` would pick the second.
        if (!best || mode.words.size() > best->words.size()) best = &mode;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    Args args(argv + 1, argv + argc);
    // Help is recognised only as the first argument; after a mode's name it is left to that mode.
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h" || args.front() == "help")) {
        printHelp(stdout);
        return 0;
    }
    // No mode, or options only: the window.
    if (args.empty() || args.front().rfind("--", 0) == 0) return play(args);
    // Drops as many arguments as the row has words: `level map a --png b` runs with {a, --png, b}.
    if (const Mode* mode = findMode(args)) return mode->run(Args(args.begin() + static_cast<long>(mode->words.size()), args.end()));
    // The first word of modes of two words (`level`): alone it asks what they are.
    if (printSubcommands(args.front(), args.size() == 1 ? stdout : stderr)) {
        // The word alone is a question, answered on standard output with success. With more words
        // it is an error: the list went to standard error, and args[1] is sure to exist for the
        // message below.
        if (args.size() == 1) return 0;
        std::fprintf(stderr, "merge-squad %s: unknown subcommand '%s'\n", args[0].c_str(), args[1].c_str());
        return 2;
    }
    std::fprintf(stderr, "merge-squad: unknown mode '%s'\n\n", args.front().c_str());
    printHelp(stderr);
    return 2;
}
