// With a data folder the log reads its lines back from events.jsonl instead of keeping them:
// what it returns must still be this launch's lines exactly, and a write that fails partway
// through a session must not lose any of them.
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

TEST(SdkEventLogFile, ReadsBackThisLaunchsLinesOnly) {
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
    EXPECT_EQ(readFile(file), earlier + expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");

    SdkEventLog next(dir);
    EXPECT_TRUE(next.jsonLines().empty());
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
