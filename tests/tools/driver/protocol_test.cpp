// The driver protocol as tests, bots and level designers use it: one JSON line per command,
// clear refusals, and the same output for the same script and seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "driver/driver.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

using nlohmann::json;

// One test calls a Driver in this process; the others launch the program with a script on its
// input and check its exit status and output. Answers are found by position: each command, `quit`
// included, adds one line, while blank lines and comments add none. Launches get a fresh folder
// unless a test means them to share a store or to have none.
std::string headless(const std::string& dir, const std::string& extra = "") {
    return "headless --data-dir '" + dir + "' " + extra;
}

TEST(DriverProtocol, RefusesMalformedLinesWithOneSentenceAndChangesNothing) {
    // Each errorPart names the argument at fault or the usage. 99999999999 is a whole number but
    // lies above 2147483647, the 32-bit limit.
    struct Case {
        const char* line;
        const char* errorPart;
    } cases[] = {
        {"jump", "Unknown command"},
        {"step", "usage: step SECONDS"},
        {"step abc", "SECONDS"},
        {"step -1", "SECONDS"},
        {"step nan", "SECONDS"},
        {"step 1e9", "SECONDS"},
        {"set Level", "usage: set KEY VALUE"},
        {"set Level 1.5", "VALUE"},
        {"set Level 99999999999", "VALUE"},
        {"state extra", "usage: state"},
    };
    for (const auto& c : cases) {
        std::string dir = freshDirectory("refuse");
        RunResult r = runMergeSquad(headless(dir), std::string(c.line) + "\nprefs\nquit\n");
        // Three answers mean the refusal did not end the session: `prefs` and `quit` were still
        // answered.
        ASSERT_EQ(r.lines.size(), 3u) << c.line;
        json answer = json::parse(r.lines[0]);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos) << c.line << " -> " << r.lines[0];
        EXPECT_EQ(r.exitCode, 0);
    }
}

TEST(DriverProtocol, SkipsBlankLinesAndCommentsAndExitsAtEndOfInput) {
    std::string dir = freshDirectory("skip");
    RunResult r = runMergeSquad(headless(dir), "\n# a comment\n   \nstep 0.1\n");
    ASSERT_EQ(r.lines.size(), 1u);
    json answer = json::parse(r.lines[0]);
    EXPECT_TRUE(answer["ok"].get<bool>());
    // A tenth of a second at 60 frames a second is 6 frames.
    EXPECT_EQ(answer["frame"].get<int>(), 6);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(DriverProtocol, MalformedCommandLineExitsWithTwo) {
    // A size is exactly two positive numbers joined by `x`: a missing, zero, negative, third,
    // non-numeric or too large part is refused, and so is a leading space.
    for (const char* args : {"headless --seed", "headless --seed x", "headless --bogus", "headless --script /nonexistent/x",
                             "headless --screen", "headless --screen 720", "headless --screen 0x1280",
                             "headless --screen 720x-1", "headless --screen 720x1280x2", "headless --screen wxh",
                             "headless --screen 99999x1280", "headless --screen ' 720x1280'"}) {
        RunResult r = runMergeSquad(args, "quit\n");
        EXPECT_EQ(r.exitCode, 2) << args;
        // Even `quit` gets no answer, so the refusal comes before any command is read.
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

// The layout follows the screen as it follows a resized window: the same control sits at
// the same share of a larger screen.
TEST(DriverProtocol, ScreenOptionSetsTheScreenTheGameLaysItselfOutFor) {
    auto buyRect = [](const std::string& extra, json& screen) {
        RunResult r = runMergeSquad(headless(freshDirectory("screen"), extra), "step 0.1\nstate\nquit\n");
        EXPECT_EQ(r.exitCode, 0);
        if (r.lines.size() < 2) {
            // ASSERT_ macros return void and cannot be used in a lambda that returns json; the
            // null returned here is caught by the is_array check below.
            ADD_FAILURE() << extra << ": " << r.out;
            return json();
        }
        json state = json::parse(r.lines[1]);
        screen = state["screen"];
        return state["buttons"]["buy"]["rect"];
    };
    json small, large;
    const json a = buyRect("--screen 640x1136", small);
    const json b = buyRect("", large);
    EXPECT_EQ(small, json::array({640, 1136}));
    EXPECT_EQ(large, json::array({720, 1280})) << "the default screen";
    ASSERT_TRUE(a.is_array() && b.is_array());
    for (int i = 0; i < 4; ++i) {
        // Even entries scale with the width, 640 / 720 = 0.889, and odd ones with the height, 1136
        // / 1280 = 0.8875. An even entry of 90 on the default screen is thus expected at 80,
        // within 2.
        const double share = i % 2 == 0 ? 640.0 / 720.0 : 1136.0 / 1280.0;
        EXPECT_NEAR(a[i].get<double>(), b[i].get<double>() * share, 2.0) << "rect[" << i << "]";
    }
}

TEST(DriverProtocol, SameScriptAndSeedGiveByteIdenticalOutput) {
    const std::string script = "step 0.5\nstate\nset Level 3\nreload\nstep 0.25\nstate\nprefs\nevents\nlog\nquit\n";
    RunResult a = runMergeSquad(headless(freshDirectory("a"), "--seed 7"), script);
    RunResult b = runMergeSquad(headless(freshDirectory("b"), "--seed 7"), script);
    // Two launches that both printed nothing would compare equal. The folders differ, so the
    // output must not depend on their names either.
    ASSERT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST(DriverProtocol, SetThenReloadIsWhatTheNextLaunchReads) {
    std::string dir = freshDirectory("set");
    RunResult r = runMergeSquad(headless(dir), "step 0.1\nset TotalMoney 750\nreload\nstate\nquit\n");
    ASSERT_EQ(r.lines.size(), 5u);
    json state = json::parse(r.lines[3]);
    EXPECT_EQ(state["total_money"].get<int>(), 750);
    // One load at launch and one by `reload`.
    EXPECT_EQ(state["scene_loads"].get<int>(), 2);
    // A second launch on the same folder reads the same store.
    RunResult again = runMergeSquad(headless(dir), "state\nquit\n");
    // No `set` or `reload` here: 750 can only come from what the first process left in the folder.
    EXPECT_EQ(json::parse(again.lines[0])["total_money"].get<int>(), 750);
}

TEST(DriverProtocol, EventsListTheNewestCallsAndSayHowManyWereDropped) {
    tools::Driver driver(platform::HostConfig{});
    auto& sdk = driver.engine().get<platform::SdkEventLog>();
    platform::SdkJson e = platform::SdkJson::object();
    e["sdk"] = "publisher";
    e["kind"] = "privacy_settings";
    std::string answer;
    driver.runLine("events", answer);
    EXPECT_FALSE(json::parse(answer).contains("dropped")) << "nothing dropped, nothing said";
    while (sdk.lineCount() < platform::SdkEventLog::kKeptLines + 3) sdk.append(e);
    driver.runLine("events", answer);
    const json events = json::parse(answer);
    EXPECT_EQ(events["events"].size(), platform::SdkEventLog::kKeptLines);
    // lineCount includes dropped lines, else the loop above would never end. It tops the log up to
    // kKeptLines + 3 in total, whatever was there before, so exactly 3 no longer fit.
    EXPECT_EQ(events["dropped"].get<int>(), 3);
}

// Sets or clears an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // Copied, because a later setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, while "" leaves it set but empty.
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Borrowed: the name must outlive the object, as a string literal does.
    const char* name_;
    // Empty when the variable was not set, so the destructor can tell that from a variable set to
    // "".
    std::optional<std::string> old_;
};

TEST(DriverProtocol, WithoutADataFolderItSaysSoOnceAndPlaysOn) {
    // Launched games inherit this environment. One variable is missing and the other empty, so
    // both forms must count as no folder; the destructors restore them when the test ends.
    EnvironmentVariable home("HOME", nullptr);
    EnvironmentVariable xdg("XDG_DATA_HOME", "");
    for (const char* args : {"headless", "headless --data-dir ''"}) {
        SCOPED_TRACE(args);
        RunResult r = runMergeSquad(args, "tap buy\nlog\nquit\n");
        EXPECT_EQ(r.exitCode, 0);
        // `tap buy` and `log` are still answered without a folder.
        ASSERT_EQ(r.lines.size(), 3u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("No data folder was found"), std::string::npos) << r.err;
        int said = 0;
        // Kept in a named variable: looping directly over the parsed temporary's "log" would leave
        // a dangling reference.
        const json log = json::parse(r.lines[1]);
        for (const auto& line : log["log"]) {
            if (line["text"].get<std::string>().find("No data folder was found") != std::string::npos) ++said;
        }
        EXPECT_EQ(said, 1) << r.lines[1];
    }
}

}  // namespace
}  // namespace tz::quarn::testing
