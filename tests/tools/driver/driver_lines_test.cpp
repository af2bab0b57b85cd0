// Lines no script means to send: any bytes on a line get exactly one valid JSON line back,
// the session goes on, and what the answer quotes of the line stays short. One byte that is
// not UTF-8 used to end the process (an uncaught JSON error, exit 134).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/driver.hpp"
#include "game/app/saved_keys.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

using nlohmann::json;

TEST(DriverLines, EveryLineGetsOneValidJsonAnswerAndTheSessionGoesOn) {
    const std::string huge(1 << 20, 'y');
    struct Case {
        std::string line;
        bool ok;
        std::string errorPart;  // in the refusal
    };
    const std::vector<Case> cases = {
        {"jump\xff", false, "Unknown command 'jump\xEF\xBF\xBD'"},
        {"tap bu\xffy", false, "There is no control named 'bu\xEF\xBF\xBDy'"},
        {"screenshot /nonexistent/\xff.png", false, "No screenshot"},
        {"\x80\x81\xfe \xc3", false, "Unknown command"},
        {std::string("step\0 1", 7), false, "Unknown command"},
        // A line past 64 KiB is refused unread, its rest skipped.
        {huge, false, "The line is longer than 65536 bytes"},
        {"tap " + huge, false, "The line is longer than 65536 bytes"},
        {std::string(65536, 'y'), false, "Unknown command 'yyy"},
        {"set Le\xffvel 3", false, "The store refuses KEY: it is not valid UTF-8"},
        {"step 0x10", false, "SECONDS must be a decimal number"},
        {"step 1e400", false, "SECONDS"},
        {"step inf", false, "SECONDS"},
        {"step 0.001", false, "shorter than one frame"},
        {"step 0", false, "shorter than one frame"},
        {"step 0.01", true, ""},  // rounds to one frame
        {"step 1e-1", true, ""},
        {"until end 0x5", false, "TIMEOUT must be a decimal number"},
        {"touch 0x10 5", false, "X and Y"},
        {"drag 0x1 2", false, "FROM"},
        {"set Level 0x3", false, "VALUE"},
        {"set Level 3", true, ""},
        {"log", true, ""},
    };
    std::string input;
    for (const Case& c : cases) input += c.line + "\n";
    input += "prefs\nstate\n";
    RunResult r = runMergeSquad("headless --data-dir '" + freshDirectory("lines") + "'", input);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), cases.size() + 2) << r.out.substr(0, 2000);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string& line = r.lines[i];
        const std::string shown = c.line.substr(0, 40);
        ASSERT_TRUE(json::accept(line)) << shown << " -> " << line.substr(0, 300);
        const json answer = json::parse(line);
        EXPECT_EQ(answer["ok"].get<bool>(), c.ok) << shown << " -> " << line.substr(0, 300);
        if (!c.ok) {
            const std::string error = answer["error"].get<std::string>();
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << shown << " -> " << error.substr(0, 300);
            EXPECT_EQ(error.back(), '.') << error.substr(0, 300);
            // At most 200 characters of the line, and a sentence around them.
            EXPECT_LT(line.size(), 1000u) << shown;
        }
    }
    // The refused key was not stored under any spelling.
    const std::string& prefs = r.lines[cases.size()];
    EXPECT_EQ(json::parse(prefs)["prefs"][game::saved_keys::kLevel], 3);
    EXPECT_EQ(prefs.find("\xEF\xBF\xBD"), std::string::npos) << prefs;
    EXPECT_EQ(json::parse(r.lines.back())["level"], 3);
}

// The log quotes what the game said; a save that failed on a folder whose name is not UTF-8
// puts such bytes into it, and `log` used to end the process there.
TEST(DriverLines, TheLogIsValidJsonWhateverItsTextsHold) {
    RunResult r = runMergeSquad("headless --data-dir '/proc/no-such-\xff-folder'", "step 0.1\nlog\nstate\n");
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    ASSERT_TRUE(json::accept(r.lines[1])) << r.lines[1];
    const json log = json::parse(r.lines[1])["log"];
    bool quoted = false;
    for (const json& entry : log) quoted = quoted || entry["text"].get<std::string>().find("no-such-\xEF\xBF\xBD-folder") != std::string::npos;
    EXPECT_TRUE(quoted) << r.lines[1];
}

TEST(DriverLines, AScriptThatIsNoFileExitsWithTwoAndSaysWhy) {
    const std::string dir = freshDirectory("script");
    struct Case {
        std::string script;
        std::string said;
    } cases[] = {
        {dir, "is a folder, not a file."},
        {dir + "/missing.txt", "does not exist."},
    };
    for (const Case& c : cases) {
        RunResult r = runMergeSquad("headless --data-dir '" + dir + "' --script '" + c.script + "'", "");
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_TRUE(r.out.empty()) << c.script;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST(DriverLines, ABotOnAFolderThatCannotBeWrittenSaysSo) {
    RunResult r = runMergeSquad("bot --levels 1 --data-dir /proc/no-such-folder", "");
    EXPECT_NE(r.err.find("the data folder /proc/no-such-folder cannot be written"), std::string::npos) << r.err;
}

// A template slow enough to take seconds a frame cannot hold one command for hours: once ten
// frames in a row took more than a second each, `step` and `until` answer early.
TEST(DriverLines, StepAndUntilStopEarlyWhenFramesTakeTooLong) {
    tools::Driver driver(platform::HostConfig{});
    double now = 0.0;
    double frameSeconds = 0.0;  // wall seconds that pass between two reads of the clock
    driver.setWallClock([&] { return now += frameSeconds; });
    auto run = [&driver](const std::string& line) {
        std::string answer;
        driver.runLine(line, answer);
        return json::parse(answer);
    };
    struct Case {
        const char* line;
        double secondsPerFrame;
        std::int64_t frames;  // stepped by the command
        bool stopped;
    } cases[] = {
        {"step 1", 1.0, 60, false},
        {"step 1", 1.5, 10, true},
        {"until success 1", 1.5, 10, true},
        {"step 0.1", 1.5, 6, false},  // over before ten slow frames
    };
    for (const Case& c : cases) {
        frameSeconds = c.secondsPerFrame;
        const auto before = run("state")["frame"].get<std::int64_t>();
        const json answer = run(c.line);
        const auto after = run("state")["frame"].get<std::int64_t>();
        EXPECT_TRUE(answer["ok"].get<bool>()) << c.line;
        EXPECT_EQ(after - before, c.frames) << c.line;
        EXPECT_EQ(answer.contains("stopped"), c.stopped) << c.line << " -> " << answer.dump();
        if (c.stopped && answer.contains("stopped")) {
            EXPECT_EQ(answer["stopped"], "10 frames in a row took more than 1 s of wall time each");
        }
    }
}

}  // namespace
}  // namespace tz::quarn::testing
