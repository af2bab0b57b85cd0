// Replays from the command line: what `headless --record` writes plays back to a match, a
// damaged file is refused with its line, and a stop signal still finishes the recording.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

// A file that cannot be opened gives an empty string rather than an error, so a test that needs
// the content has to check for that itself.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// path is handed to a child process that reads the file.
std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// No output gives a null value, and a last line that is not JSON gives a discarded one instead of
// a parse exception. Calling value() on either throws, so a run without a summary still fails its
// test.
nlohmann::json lastLine(const RunResult& r) {
    return r.lines.empty() ? nlohmann::json() : nlohmann::json::parse(r.lines.back(), nullptr, false);
}

TEST(Replay, WhatTheDriverRecordedPlaysBackToAMatch) {
    const std::string dir = freshDirectory("record");
    const std::string replay = dir + "/session.replay";
    // A first level played by hand: purchases, a merge, a save edit and a reload, raw
    // finger events, the run to its end.
    const RunResult recorded = runMergeSquad(
        "headless --data-dir '" + dir + "/data' --record '" + replay + "'",
        "step 0.1\ntap buy\ntap buy\ndrag 1 0\nstate\nset TotalMoney 900\nreload\nstep 0.1\n"
        "touch 190 135\nrelease\ntouch 190 135\nmove 191 136\nrelease\ntap start\nuntil end 120\nquit\n");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string text = readFile(replay);
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(text.rfind("# merge-squad replay 1\n# version ", 0), 0u) << text;
    EXPECT_NE(text.find("\nset TotalMoney 900\nreload\nexpect "), std::string::npos) << text;
    EXPECT_NE(text.find("\nmove 191 136\nrelease\n"), std::string::npos) << "raw events as they were";
    EXPECT_EQ(text.find("state"), std::string::npos) << "questions change nothing and are left out";

    const RunResult played = runMergeSquad("replay '" + replay + "'", "");
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    const auto summary = lastLine(played);
    EXPECT_EQ(summary.value("replay", ""), "match") << played.out;
    EXPECT_GE(summary.value("expects", 0), 4) << "two level starts, the level end, the end";
    EXPECT_TRUE(summary["first_mismatch"].is_null());
    // One line of output for each digest checked, then the summary: 4 expects make 5 lines.
    EXPECT_EQ(played.lines.size(), static_cast<std::size_t>(summary.value("expects", 0)) + 1);

    // The driver plays the same file as it is.
    const RunResult script = runMergeSquad("headless --data-dir '" + dir + "/again' --script '" + replay + "'", "");
    EXPECT_EQ(script.exitCode, 0);
    EXPECT_EQ(script.out.find(R"("match":false)"), std::string::npos) << script.out;

    // Another game version says so and still plays; a changed digest is a mismatch.
    std::string other = text;
    // Replaces from the start of the version line up to, but not including, its newline, so the
    // header line after it keeps its own line. With the header checked above, the span starts at
    // offset 23, just past the 22 characters of the first line and its newline.
    other.replace(other.find("# version "), other.find('\n', other.find("# version ")) - other.find("# version "),
                  "# version 0.0.1");
    const RunResult older = runMergeSquad("replay '" + writeFile(dir, "older.replay", other) + "'", "");
    EXPECT_EQ(older.exitCode, 0) << older.err;
    EXPECT_EQ(lastLine(older).value("version", ""), "0.0.1");
    EXPECT_TRUE(lastLine(older).contains("game_version"));
    std::string changed = text;
    // "expect " is 7 characters long, so this lands on the first character of the last digest. A
    // '0' becomes '1' and anything else becomes '0', so the digest is sure to differ.
    const std::size_t last = changed.rfind("expect ") + 7;
    changed[last] = changed[last] == '0' ? '1' : '0';
    const RunResult mismatch = runMergeSquad("replay '" + writeFile(dir, "changed.replay", changed) + "'", "");
    // 1 means the replay ran and differed; a file that is refused exits with 2, as the next test
    // checks.
    EXPECT_EQ(mismatch.exitCode, 1);
    EXPECT_EQ(lastLine(mismatch).value("replay", ""), "mismatch");
    EXPECT_FALSE(lastLine(mismatch)["first_mismatch"].is_null());
}

TEST(Replay, ADamagedFileIsRefusedWithItsLine) {
    const std::string dir = freshDirectory("damaged");
    const std::string head = "# merge-squad replay 1\n# version 1\n# seed 1\n";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "line 1: the file is empty"},
        {"not a replay", "step 1\n", "line 1: this is not a replay"},
        {"a newer format", "# merge-squad replay 2\n", "line 1: replay format 2"},
        {"no seed", "# merge-squad replay 1\n# version 1\nstep 1\n", "line 3: the header has no '# seed'"},
        {"a bad seed", "# merge-squad replay 1\n# seed x\n", "line 2: the seed"},
        {"a bad screen", head + "# screen 0x5\n", "line 4: the screen"},
        {"an unknown command", head + "reload\nstep 1\njump 3\n", "line 6: Unknown command 'jump'"},
        {"a screenshot", head + "screenshot /tmp/x.png\n", "line 4: 'screenshot' has no place in a replay"},
        {"a bad number", head + "reload\nstep banana\nexpect 0\n", "line 5: 'step banana' is not a command"},
        {"a control that is not there", head + "reload\ntap nothing\nexpect 0\n", "line 5: the game refused 'tap'"},
        {"a slot that is not there", head + "reload\ndrag 99 98\nexpect 0\n", "line 5: the game refused 'drag'"},
        {"nothing checked", head + "reload\nstep 1\n", "checks nothing"},
        {"a line past 64 KiB", head + "expect " + std::string(70000, '0') + "\n", "line 4: the line is longer than"},
        {"a header line past 64 KiB", "# merge-squad replay 1\n# version " + std::string(1 << 20, 'v') + "\n",
         "line 2: the line is longer than"},
        // Refused before a frame runs: ten of these once took 21 s.
        {"more than a day of game time", head + "step 86400\nstep 86400\nstep 86400\nexpect 0\n",
         "line 5: the replay asks for more than 24 h of game time"},
    };
    for (const Case& c : cases) {
        const RunResult r = runMergeSquad("replay '" + writeFile(dir, "bad.replay", c.text) + "'", "");
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err.substr(0, 400);
        EXPECT_LT(r.err.size(), 1000u) << c.what << ": a line is quoted whole";
        EXPECT_TRUE(r.out.empty()) << c.what;
    }
    // The limit of game time is an option.
    const std::string twoDays = writeFile(dir, "two-days.replay", head + "reload\nstep 86400\nstep 0.5\nexpect 0\n");
    EXPECT_NE(runMergeSquad("replay '" + twoDays + "' --game-hours 0.01", "").err.find("more than 0.01"), std::string::npos);
    EXPECT_EQ(runMergeSquad("replay '" + twoDays + "' --game-hours 1 --game-hours 2", "").exitCode, 2);
    // A pipe is refused at once rather than waited on.
    const std::string fifo = dir + "/fifo.replay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const RunResult piped = runMergeSquad("replay '" + fifo + "'", "");
    EXPECT_EQ(piped.exitCode, 2);
    EXPECT_NE(piped.err.find("not a regular file"), std::string::npos) << piped.err;
    EXPECT_EQ(runMergeSquad("replay '" + dir + "/none.replay'", "").exitCode, 2);
    EXPECT_EQ(runMergeSquad("replay '" + dir + "'", "").exitCode, 2);
    EXPECT_EQ(runMergeSquad("replay", "").exitCode, 2);
}

TEST(Replay, StandardInputPlaysAndEveryEndingRemovesTheTemporaryFolder) {
    const std::string dir = freshDirectory("stdin-replay");
    const std::string replay = dir + "/session.replay";
    ASSERT_EQ(runMergeSquad("headless --data-dir '" + dir + "/data' --record '" + replay + "'",
                            "step 0.1\ntap buy\nstep 0.5\nquit\n")
                  .exitCode,
              0);
    // The temporary folders go under a folder of the test's own, so that one left behind shows.
    const std::string temporary = dir + "/tmp";
    std::filesystem::create_directory(temporary);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", temporary.c_str(), 1);
    const RunResult fromInput = runMergeSquad("replay -", readFile(replay));
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(lastLine(fromInput).value("replay", ""), "match") << fromInput.out;
    // A long replay, ended by each signal that may end it, and by the pipe closing.
    const std::string longReplay =
        writeFile(dir, "long.replay", "# merge-squad replay 1\n# version 1\n# seed 1\nreload\nstep 86000\nexpect 0\n");
    for (const char* signal : {"INT", "TERM", "HUP", "QUIT", "PIPE"}) {
        const RunResult r = runMergeSquad("replay '" + longReplay + "' & P=$!; sleep 0.5; kill -" + std::string(signal) +
                                              " $P; wait $P; echo rc=$?",
                                          "");
        EXPECT_EQ(r.out.find("rc=0"), std::string::npos) << signal << r.out;
        for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
            EXPECT_NE(entry.path().filename().string().rfind("merge-squad-replay", 0), 0u) << signal << ": " << entry.path();
        }
    }
    if (before) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
}

TEST(Replay, AStopSignalFinishesTheRecordingAndTheSave) {
    const std::string dir = freshDirectory("signal");
    // The until gives the signal a long step to land in. The state after it is there to show, by
    // its missing answer, that the script went no further.
    const std::string script = writeFile(dir, "long.txt", "step 0.1\ntap buy\nuntil success 86400\nstate\n");
    const std::string out = dir + "/out.txt";
    const std::string replay = dir + "/session.replay";
    // Started in the background; stopped once it has answered and is deep in a long step.
    const RunResult r = runMergeSquad("headless --data-dir '" + dir + "/data' --script '" + script + "' --record '" +
                                          replay + "' > '" + out + "' & P=$!; while [ ! -s '" + out +
                                          "' ]; do sleep 0.05; done; sleep 0.3; kill -TERM $P; wait $P; echo rc=$?",
                                      "");
    // 143 is 128 plus 15, the number of SIGTERM.
    EXPECT_NE(r.out.find("rc=143"), std::string::npos) << r.out << r.err;
    const std::string answers = readFile(out);
    EXPECT_NE(answers.find(R"("stopped":"a stop signal arrived)"), std::string::npos) << answers;
    EXPECT_EQ(answers.find("\"level\""), std::string::npos) << "no command runs after the signal";
    const std::string text = readFile(replay);
    ASSERT_FALSE(text.empty());
    // The search starts at size - 2 to step over the newline that ends the file. For "a\nexpect
    // x\n", 11 characters long, it starts at 9, finds the newline at 1 and cuts from 2, which
    // gives "expect x\n".
    const std::string lastLineOfFile = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(lastLineOfFile.rfind("expect ", 0), 0u) << text;
    EXPECT_NE(readFile(dir + "/data/prefs.json").find("\"TotalMoney\": 0"), std::string::npos)
        << "the purchase is on the disk";
    // The step cut short by the signal has to be recorded so that it replays to the state the game
    // stopped in, or the closing digest would not match.
    const RunResult played = runMergeSquad("replay '" + replay + "'", "");
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
}

// A session recorded on a build without the hit, coin, merge and panel effects, on the same
// level templates: two levels from a first launch, with purchases, merges by finger, a
// pause in the settings panel mid-run, a win and a restart. Effects are presentation only,
// so it still replays to a match.
TEST(Replay, ASessionRecordedBeforeTheEffectsStillMatches) {
    const std::string file = std::string(MS_SOURCE_DIR) + "/tests/tools/replay/sessions/two_levels_with_merges.replay";
    const RunResult played = runMergeSquad("replay '" + file + "'", "");
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    EXPECT_EQ(lastLine(played).value("replay", ""), "match") << played.out;
    EXPECT_EQ(lastLine(played).value("expects", 0), 6);
}

}  // namespace
}  // namespace tz::quarn::testing
