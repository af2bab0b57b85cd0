// A session under hostile conditions: a data folder the game cannot write, a lock that is
// not a file, a reader that goes away, a closed terminal, a script without line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the checks on its text fail instead of
// the helper.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A folder that cannot be written only costs a message and the session still exits with 0, while
// an unusable lock ends it with 3. The count must be exactly 1, so a message repeated at each
// failed save would fail the test.
TEST(HostileSession, ADataFolderThatCannotBeWrittenOrLockedIsSaidOnce) {
    struct Case {
        const char* what;
        std::string line;
        int exitCode;
        std::string said;
    };
    // The program is the last command of each line, so its status becomes that of the script.
    // Paths are relative to the case's own new folder.
    const Case cases[] = {
        {"a file as the data folder", "touch data; echo step 0.1 | $MS headless --data-dir data", 0, "cannot be written"},
        {"a file above the data folder", "touch f; echo step 0.1 | $MS headless --data-dir f/data", 0, "cannot be written"},
        {"a lock that is a folder", "mkdir -p data/merge-squad.lock; echo step 0.1 | $MS headless --data-dir data", 3,
         "is a folder, not the lock file"},
        {"a lock that is a link", "mkdir data; ln -s /tmp/x data/merge-squad.lock; echo step 0.1 | $MS headless --data-dir data",
         3, "is a link, not the lock file"},
        {"the bot on a lock that is a folder", "mkdir -p data/merge-squad.lock; $MS bot --levels 1 --data-dir data", 3,
         "is a folder"},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDirectory("folder");
        const RunResult r = runShell(dir, c.line);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        EXPECT_EQ(count(r.err, c.said), 1u) << c.what << ": " << r.err;
    }
}

TEST(HostileSession, AGoneReaderOrAClosedTerminalEndsTheSessionWithItsSaveAndRecording) {
    std::string states;
    // These come after the purchases in the script and supply enough answers to keep the session
    // writing when its reader has gone.
    for (int i = 0; i < 400; ++i) states += "state\n";
    struct Case {
        const char* what;
        std::string line;
        int exitCode;
    };
    // Bash reports a process ended by signal n as 128 + n, so 141 for SIGPIPE and 129 for SIGHUP.
    // The first line needs PIPESTATUS[0] because the pipeline's own status is that of `head`. In
    // the second, `sleep 30` holds standard input open, or the session would end at the end of its
    // input before the signal. The loop polls for up to 20 seconds (200 * 0.1) until the purchase
    // is in the saved file, so the signal cannot come before there is a save to check.
    const Case cases[] = {
        // The answers fill the pipe once `head` has gone: the next write meets SIGPIPE.
        {"SIGPIPE", "$MS headless --data-dir data --record out.replay < script.txt | head -1; exit ${PIPESTATUS[0]}", 128 + 13},
        {"SIGHUP",
         "$MS headless --data-dir data --record out.replay < <(cat script.txt; sleep 30) > /dev/null & pid=$!\n"
         "for i in $(seq 200); do grep -q PlayerLevel0 data/prefs.json 2>/dev/null && break; sleep 0.1; done; sleep 1\n"
         "kill -HUP $pid; wait $pid",
         128 + 1},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDirectory("signal");
        std::ofstream(dir + "/script.txt") << "step 0.1\ntap buy\nstep 0.1\ntap buy\nstep 0.5\n" << states;
        const RunResult r = runShell(dir, c.line);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
        const std::string prefs = read(dir + "/data/prefs.json");
        EXPECT_NE(prefs.find("\"PlayerLevel0\": 1"), std::string::npos) << c.what << ": the unit bought is saved\n" << prefs;
        const std::string replay = read(dir + "/out.replay");
        // Looks for the start of the last line: searching from size - 2 skips the final newline,
        // so "a\nexpect 1\n" (11 characters) finds the newline at 1 and takes 7 characters from 2.
        // An empty recording gives an empty string and fails here without throwing.
        EXPECT_EQ(replay.substr(replay.rfind('\n', replay.size() - 2) + 1, 7), "expect ") << c.what << ": closed\n" << replay;
        // What was recorded is what the game did, to its last step.
        const RunResult played = runShell(dir, "$MS replay out.replay");
        EXPECT_EQ(played.exitCode, 0) << c.what << ": " << played.err << "\n" << replay;
    }
}

// /dev/zero has neither a newline nor an end, so the session can only finish by giving up at the
// limit. The second script has 70000 characters on one line, over the 65536 allowed, and a valid
// command after it that must not keep the session going.
TEST(HostileSession, AScriptLineWithoutAnEndStopsTheSessionAtTheLimit) {
    const std::string dir = freshDirectory("script");
    std::ofstream(dir + "/long.txt") << "step 0.1\n" << std::string(70000, 'x') << "\nstep 1\n";
    // Both runs share the folder and overwrite its run.sh and stderr.txt; each result already
    // holds its own text by then.
    const RunResult cases[] = {
        runShell(dir, "$MS headless --data-dir '' --script /dev/zero"),
        runShell(dir, "$MS headless --data-dir '' --script long.txt"),
    };
    for (const RunResult& r : cases) {
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("is longer than 65536 bytes; the session ends there"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tz::quarn::testing

namespace tz::quarn::testing {
namespace {

// The single quotes in the arguments are taken off by the shell, so ' 5' arrives as one argument
// with its space, which a lenient number parser would skip.
TEST(HostileCommandLine, OptionsOnceNumbersOneWayAndTheLevelSubcommandsListed) {
    struct Case {
        std::string args;
        int exitCode;
        std::string said;  // on standard error, or on standard output for exit 0
    };
    const std::string level = std::string(MS_SOURCE_DIR) + "/content/Levels/Level_01.json";
    const Case cases[] = {
        {"level", 0, "merge-squad level check"},
        {"level frobnicate", 2, "unknown subcommand 'frobnicate'"},
        {"headless --seed 1 --seed 2", 2, "--seed is given twice"},
        {"headless --data-dir a --data-dir b", 2, "--data-dir is given twice"},
        {"bot --levels 1 --levels 2", 2, "--levels is given twice"},
        {"level check --json --json " + level, 2, "--json is given twice"},
        {"level check --level ' 5' " + level, 2, "--level needs a whole number"},
        {"level check --level '5 ' " + level, 2, "--level needs a whole number"},
        {"level check --level +5x " + level, 2, "--level needs a whole number"},
        {"bot --levels ' 1'", 2, "--levels needs a whole number"},
        {"headless --seed '7 '", 2, "--seed needs a non-negative integer"},
    };
    // Help that was asked for goes to standard output with status 0, a refusal to standard error
    // with 2, so the exit code picks the stream to search.
    for (const Case& c : cases) {
        const RunResult r = runMergeSquad(c.args, "");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.err;
        EXPECT_NE((c.exitCode == 0 ? r.out : r.err).find(c.said), std::string::npos) << c.args << ": " << r.out << r.err;
    }
    // A case holds one expected text, so the second subcommand in the list is checked by a run of
    // its own.
    const RunResult listed = runMergeSquad("level", "");
    EXPECT_NE(listed.out.find("merge-squad level map"), std::string::npos) << listed.out;
}

}  // namespace
}  // namespace tz::quarn::testing
