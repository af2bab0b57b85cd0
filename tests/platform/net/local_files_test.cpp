/*
 * Checks whole-file reads and writes, folder creation and path splitting, mostly against the real
 * disk. Each test that touches the disk declares its own FreshFolder and builds its paths from it.
 * Failure shows in the return value, and the reason goes to a string the caller may pass by
 * pointer.
 */
#include "platform/net/local_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/store/fresh_folder.hpp"
#include "platform/store/output_file.hpp"

namespace tz::quarn::platform {
namespace {

using testing::FreshFolder;

TEST(LocalFiles, WriteThenReadKeepsEveryByteAndReplacesTheOldFile) {
    FreshFolder folder;
    const std::string path = folder / "doc.json";
    // The length of 17 counts the zero byte and the four letters after it, which a plain literal
    // would lose. The byte order mark and the CR LF would expose any text conversion.
    const std::string bytes("\xEF\xBB\xBF{\"a\":1}\r\n\0tail", 17);
    ASSERT_TRUE(writeOutputFile(path, "a much longer first text that must not survive"));
    ASSERT_TRUE(writeOutputFile(path, bytes));
    EXPECT_EQ(readWholeFile(path), bytes);
    // An empty file must read back as an empty string, which differs from the nullopt of a failed
    // read.
    ASSERT_TRUE(writeOutputFile(path, ""));
    EXPECT_EQ(readWholeFile(path), std::string());
}

TEST(LocalFiles, FailuresSayWhyAndReturnNothing) {
    FreshFolder folder;
    testing::writeBytes(folder / "file", "x");
    std::string error;

    EXPECT_FALSE(readWholeFile(folder / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_FALSE(readWholeFile(folder.path(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(readWholeFile(folder / "missing.json")) << "no error sink is fine";

    EXPECT_FALSE(writeOutputFile(folder / "no/such/dir/doc.json", "x", &error));
    EXPECT_NE(error.find("doc.json"), std::string::npos) << error;
    // A regular file stands where the parent folder would have to be, so the folder cannot be
    // made.
    EXPECT_FALSE(ensureDirectory(folder / "file/sub", &error));
    EXPECT_NE(error.find("file/sub"), std::string::npos) << error;
}

TEST(LocalFiles, EnsureDirectoryMakesEveryMissingParent) {
    FreshFolder folder;
    const std::string nested = folder / "a/b/c";
    EXPECT_FALSE(directoryExists(nested));
    EXPECT_TRUE(ensureDirectory(nested));
    EXPECT_TRUE(directoryExists(nested));
    EXPECT_TRUE(ensureDirectory(nested)) << "an existing folder is fine";
    EXPECT_TRUE(pathExists(nested));
    EXPECT_FALSE(pathExists(folder / "a/b/none"));
}

TEST(LocalFiles, ParentDirectory) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/levels/LevelData_0001.json", "/data/levels"},
        {"levels/a.json", "levels"},
        {"a.json", ""},
        {"/a.json", "/"},
        {"", ""},
    };
    for (const auto& [path, parent] : cases) EXPECT_EQ(parentDirectory(path), parent) << path;
}

}  // namespace
}  // namespace tz::quarn::platform
