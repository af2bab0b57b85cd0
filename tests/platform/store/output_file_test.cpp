// The one way files are written: a temporary beside the target renamed over it, so that a
// full disk, a link or a refused target never costs the file that was there.
#include "platform/store/output_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/store/fresh_folder.hpp"

namespace tz::quarn::platform {
namespace {

namespace fs = std::filesystem;
using testing::FreshFolder;
using testing::readBytes;
using testing::writeBytes;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files may grow to `bytes` only while it lives: a disk that is full past that point. The
// process ignores SIGXFSZ, so a write past the limit fails with EFBIG as on a full disk.
class FullDiskAfter {
public:
    explicit FullDiskAfter(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDiskAfter() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST(OutputFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
    FreshFolder folder;
    const std::string path = folder / "out.txt";
    writeBytes(path, "a much longer old text that must not survive in any part");
    std::string error;
    ASSERT_TRUE(writeOutputFile(path, "new", &error)) << error;
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.txt"});

    // Written in parts, the target changes only at the commit.
    OutputFile out(path);
    ASSERT_TRUE(out.ok()) << out.error();
    ASSERT_TRUE(out.append("first "));
    EXPECT_EQ(readBytes(path), "new");
    ASSERT_TRUE(out.append("second"));
    ASSERT_TRUE(out.commit()) << out.error();
    EXPECT_EQ(readBytes(path), "first second");
}

TEST(OutputFile, AFileNeverCommittedLeavesTheOldOneAsItWas) {
    FreshFolder folder;
    const std::string path = folder / "out.txt";
    writeBytes(path, "old");
    {
        OutputFile out(path);
        ASSERT_TRUE(out.append("half of a new"));
    }
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(OutputFile, ALinkIsReplacedAndWhatItPointsToIsLeftAlone) {
    FreshFolder folder;
    const std::string victim = folder / "victim.txt";
    const std::string link = folder / "out.txt";
    writeBytes(victim, "precious");
    fs::create_symlink(victim, link);
    // A link planted under the temporary name is not followed either.
    fs::create_symlink(victim, link + ".tmp");
    std::string error;
    ASSERT_TRUE(writeOutputFile(link, "new", &error)) << error;
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(link), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(link + ".tmp")));
}

TEST(OutputFile, AFullDiskKeepsTheOldFileAndSaysSo) {
    FreshFolder folder;
    const std::string path = folder / "out.png";
    writeBytes(path, "the old picture");
    std::string error;
    {
        FullDiskAfter full(4096);
        EXPECT_FALSE(writeOutputFile(path, std::string(64 * 1024, 'x'), &error));
    }
    EXPECT_NE(error.find("out.png"), std::string::npos) << error;
    EXPECT_EQ(readBytes(path), "the old picture");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.png"}) << "no cut-off temporary stays";

    // A file written in parts stops at the first failed part.
    FullDiskAfter full(4096);
    OutputFile out(path);
    EXPECT_TRUE(out.append(std::string(1024, 'x')));
    EXPECT_FALSE(out.append(std::string(8192, 'x')));
    EXPECT_FALSE(out.append("more"));
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(out.error().empty());
    EXPECT_EQ(readBytes(path), "the old picture");
}

TEST(OutputFile, ATargetThatCannotBeMadeIsRefusedWithTheReason) {
    FreshFolder folder;
    std::string error;
    EXPECT_FALSE(writeOutputFile(folder / "no/such/folder/out.txt", "x", &error));
    EXPECT_NE(error.find("out.txt"), std::string::npos) << error;
    fs::create_directory(folder / "a-folder");
    EXPECT_FALSE(writeOutputFile(folder / "a-folder", "x", &error));
    EXPECT_TRUE(fs::is_directory(folder / "a-folder"));
}

TEST(OutputPath, WhatACommandMayWrite) {
    FreshFolder folder;
    const std::string script = folder / "script.txt";
    const std::string data = folder / "data";
    writeBytes(script, "step 1\n");
    writeBytes(data + "/prefs.json", "{}");
    fs::create_symlink(script, folder / "link-to-script");
    fs::create_hard_link(script, folder / "hard-link-to-script");
    fs::create_symlink(data + "/prefs.json", folder / "link-into-data");
    fs::create_symlink(folder / "elsewhere.txt", folder / "link-to-a-new-file");
    ::mkfifo((folder / "fifo").c_str(), 0600);
    const OutputGuard guard{{script}, data};

    struct Case {
        std::string path;
        std::string problem;  // a word of the refusal; empty: the path may be written
    };
    const Case cases[] = {
        {folder / "new.replay", ""},
        {folder / "link-to-a-new-file", ""},
        {script, "reads"},
        {folder / "link-to-script", "reads"},
        {folder / "hard-link-to-script", "reads"},
        {data + "/prefs.json", "data folder"},
        {data + "/anything-new", "data folder"},
        {data + "/../data/prefs.json", "data folder"},
        {folder / "link-into-data", "data folder"},
        {folder.path(), "folder"},
        {folder / "fifo", "not a regular file"},
        {folder / "missing/out.png", "does not exist"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        const std::string problem = outputPathProblem(c.path, guard);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.path;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.path << ": " << problem;
        }
    }
    // Asking touches nothing.
    EXPECT_FALSE(fs::exists(folder / "new.replay"));
    EXPECT_FALSE(fs::exists(folder / "elsewhere.txt"));
    EXPECT_EQ(readBytes(script), "step 1\n");
}

}  // namespace
}  // namespace tz::quarn::platform
