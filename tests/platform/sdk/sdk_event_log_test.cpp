// The SDK log's file across launches and crashes: this launch's lines exactly, never glued to
// a line a crash cut off, never written through a link, rotated before it grows without end;
// and a write that fails partway through a session loses none of them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/net/local_files.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::platform {
namespace {

std::string readFile(const std::string& path) { return readWholeFile(path).value_or(std::string()); }

SdkJson levelStarted(int level) {
    SdkJson e = SdkJson::object();
    e["sdk"] = "publisher";
    e["kind"] = "level_started";
    e["level"] = level;
    return e;
}

std::string levelStartedLine(int level) {
    return R"({"sdk":"publisher","kind":"level_started","level":)" + std::to_string(level) + "}";
}

// Writes beyond the file's current size fail while it lives, as on a full disk.
class DiskFull {
public:
    explicit DiskFull(const std::string& file) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(file));
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST(SdkEventLogFile, ReadsBackThisLaunchsLinesOnlyAndStartsAfterATornLine) {
    const std::string dir = testing::freshDirectory("earlier-launches");
    const std::string file = (std::filesystem::path(dir) / "events.jsonl").string();
    // An earlier launch, killed in the middle of its last line.
    const std::string earlier = levelStartedLine(1) + "\n" + R"({"sdk":"publ)";
    std::ofstream(file, std::ios::binary) << earlier;

    SdkEventLog log(dir);
    std::vector<std::string> expected;
    for (int level = 2; level <= 4; ++level) {
        log.append(levelStarted(level));
        expected.push_back(levelStartedLine(level));
    }
    EXPECT_EQ(log.jsonLines(), expected);
    ASSERT_EQ(log.events().size(), expected.size());
    EXPECT_EQ(log.events()[2].dump(), expected[2]);
    EXPECT_EQ(readFile(file), earlier + "\n" + expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n")
        << "the torn line is ended, not glued to the first new one";

    SdkEventLog next(dir);
    EXPECT_TRUE(next.jsonLines().empty());
}

TEST(SdkEventLogFile, PastOneMebibyteTheFileBecomesTheOlderOneAndANewOneStarts) {
    const std::string dir = testing::freshDirectory("rotation");
    const std::filesystem::path file = std::filesystem::path(dir) / "events.jsonl";
    const std::string line = levelStartedLine(1);
    // Earlier launches left the file just short of the limit, and an older file before it.
    std::string earlier;
    while (earlier.size() + line.size() + 1 <= SdkEventLog::kRotateBytes) earlier += line + "\n";
    std::ofstream(file, std::ios::binary) << earlier;
    std::ofstream(file.string() + ".1", std::ios::binary) << "the oldest lines\n";

    SdkEventLog log(dir);
    log.append(levelStarted(1));  // passes the limit: this file is complete and moves
    log.append(levelStarted(2));
    EXPECT_EQ(readFile(file.string() + ".1"), earlier + line + "\n") << "one older file is kept, the oldest goes";
    EXPECT_EQ(readFile(file.string()), levelStartedLine(2) + "\n");
    EXPECT_EQ(log.jsonLines(), (std::vector<std::string>{line, levelStartedLine(2)}));
}

TEST(SdkEventLogFile, ALinkUnderItsNameIsReplacedNotFollowed) {
    Engine engine;
    const std::string dir = testing::freshDirectory("link");
    const std::filesystem::path victim = std::filesystem::path(dir) / "someone-elses";
    std::ofstream(victim) << "keep me\n";
    std::filesystem::create_symlink(victim, std::filesystem::path(dir) / "events.jsonl");
    SdkEventLog log(dir);
    log.append(levelStarted(1));
    EXPECT_EQ(readFile(victim.string()), "keep me\n");
    EXPECT_FALSE(std::filesystem::is_symlink(log.filePath()));
    EXPECT_EQ(readFile(log.filePath()), levelStartedLine(1) + "\n");
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(engine.log().contains("was a link"));
}

TEST(SdkEventLogFile, MemoryKeepsTheNewestLinesOnly) {
    SdkEventLog log;  // no folder: a long session must still stay flat
    const int extra = 5;
    for (int level = 1; level <= static_cast<int>(SdkEventLog::kKeptLines) + extra; ++level) {
        log.append(levelStarted(level));
    }
    const auto lines = log.jsonLines();
    ASSERT_EQ(lines.size(), SdkEventLog::kKeptLines);
    EXPECT_EQ(lines.front(), levelStartedLine(extra + 1));
    EXPECT_EQ(log.dropped(), static_cast<std::size_t>(extra));
    EXPECT_EQ(log.lineCount(), SdkEventLog::kKeptLines + extra);
}

TEST(SdkEventLogFile, AWriteFailingMidSessionKeepsEveryLine) {
    Engine engine;  // where the log says what went wrong
    const std::string dir = testing::freshDirectory("disk-full");
    SdkEventLog log(dir);
    log.append(levelStarted(1));
    log.append(levelStarted(2));
    {
        DiskFull full(log.filePath());
        log.append(levelStarted(3));
        log.append(levelStarted(4));
    }
    log.append(levelStarted(5));
    std::vector<std::string> expected;
    for (int level = 1; level <= 5; ++level) expected.push_back(levelStartedLine(level));
    EXPECT_EQ(log.jsonLines(), expected);
    EXPECT_EQ(engine.log().count(LogLevel::Error), 1u) << "said once, not on every call";
    EXPECT_EQ(readFile(log.filePath()).rfind(expected[0] + "\n" + expected[1] + "\n", 0), 0u)
        << "what was written before stays in the file";
}

}  // namespace
}  // namespace tz::quarn::platform
