// What every tool does with the file it is told to write: a target that is its own input or
// a file of the data folder is refused before anything is touched, a link is replaced and
// never written through, and a full disk leaves the previous file and a non-zero exit.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

namespace fs = std::filesystem;

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

RunResult shell(const std::string& dir, const std::string& line) { return runShell(dir, line); }

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}


const std::string kTemplate = std::string(MS_SOURCE_DIR) + "/content/Levels/Level_01.json";

TEST(OutputPaths, ATargetThatIsTheCommandsOwnInputOrInTheDataFolderIsRefusedUntouched) {
    struct Case {
        const char* what;
        std::string line;      // run in a fresh folder holding script.txt and replay.txt
        std::string kept;      // a file that must keep its bytes (the script, or what the line made)
        std::string notMade;   // a path that must not appear
    };
    const Case cases[] = {
        {"the script it plays", "$MS headless --data-dir data --script script.txt --record script.txt", "script.txt", "data"},
        {"a link to the script", "ln -s script.txt link; $MS headless --data-dir data --script script.txt --record link",
         "script.txt", "data"},
        {"the save", "$MS headless --data-dir data --record data/prefs.json", "", "data"},
        {"the window's save", "$MS play --data-dir data --record data/prefs.json", "", "data"},
        {"the template it draws", "cp '" + kTemplate + "' level.json; $MS level map level.json --png level.json",
         "level.json", ""},
        {"the balance it reads", "echo {} > b.json; $MS level map '" + kTemplate + "' --balance b.json --png b.json",
         "b.json", ""},
        {"the bot's data folder", "mkdir -p data; $MS bot --levels 1 --data-dir data --report data", "", "data/prefs.json"},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDirectory("own-input");
        write(dir + "/script.txt", "step 0.1\n");
        const RunResult r = shell(dir, c.line);
        const std::string before = c.kept == "level.json" ? read(kTemplate) : c.kept == "b.json" ? "{}\n" : "step 0.1\n";
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("cannot write"), std::string::npos) << c.what << ": " << r.err;
        if (!c.kept.empty()) {
            EXPECT_EQ(read(dir + "/" + c.kept), before) << c.what;
        }
        if (!c.notMade.empty()) {
            EXPECT_FALSE(fs::exists(dir + "/" + c.notMade)) << c.what;
        }
    }
}

TEST(OutputPaths, ALinkIsReplacedByTheNewFileAndWhatItPointedToIsLeftAlone) {
    struct Case {
        const char* what;
        std::string line;
        std::string target;
    };
    const Case cases[] = {
        {"a recording", "echo step 0.1 | $MS headless --data-dir data --record out", "out"},
        {"a map", "$MS level map '" + kTemplate + "' --png out", "out"},
        {"a report", "mkdir -p report; ln -s ../victim report/index.html; $MS bot --levels 1 --report report",
         "report/index.html"},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDirectory("link");
        write(dir + "/victim", "precious");
        if (c.target == "out") fs::create_symlink("victim", dir + "/out");
        const RunResult r = shell(dir, c.line);
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_EQ(read(dir + "/victim"), "precious") << c.what;
        EXPECT_FALSE(fs::is_symlink(dir + "/" + c.target)) << c.what;
        EXPECT_GT(fs::file_size(dir + "/" + c.target), 100u) << c.what;
    }
}

// `ulimit -f` makes every file of the command stop growing at a few KiB, as a full disk
// would; SIGXFSZ is ignored so that the write fails instead of killing the process.
TEST(OutputPaths, AFullDiskKeepsThePreviousFileSaysSoAndFails) {
    std::string script;
    for (int i = 0; i < 800; ++i) script += "touch 100 200\nrelease\n";
    struct Case {
        const char* what;
        std::string line;
        std::string target;
    };
    const Case cases[] = {
        {"a recording", "$MS headless --data-dir \"\" --script script.txt --record out", "out"},
        {"a map", "$MS level map '" + kTemplate + "' --size 1024x1024 --png out", "out"},
        {"a report", "$MS bot --levels 1 --report report", "report/index.html"},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDirectory("full");
        write(dir + "/script.txt", script);
        fs::create_directories(dir + "/report");
        write(dir + "/" + c.target, "the previous file");
        const RunResult r = shell(dir, "trap \"\" XFSZ; ulimit -f 8; " + c.line);
        EXPECT_NE(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.target), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(read(dir + "/" + c.target), "the previous file") << c.what;
        EXPECT_FALSE(fs::exists(dir + "/" + c.target + ".tmp")) << c.what;
    }
}

TEST(OutputPaths, AWindowThatCannotOpenTouchesNothing) {
    const std::string dir = freshDirectory("no-window");
    write(dir + "/out", "the previous file");
    const RunResult r = shell(dir, "env -u DISPLAY -u WAYLAND_DISPLAY $MS play --data-dir data --record out");
    EXPECT_NE(r.exitCode, 0) << r.err;
    EXPECT_EQ(read(dir + "/out"), "the previous file");
    EXPECT_FALSE(fs::exists(dir + "/out.tmp"));
}

}  // namespace
}  // namespace tz::quarn::testing
