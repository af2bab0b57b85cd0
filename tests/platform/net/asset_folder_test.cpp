/*
 * Checks how the asset folder is chosen, how relative names become paths under it, and which files
 * may be read through it. The folder is a process-wide setting, so the fixture puts the default
 * back after each test. The path test works on names alone, in a folder it never creates. The last
 * test builds real files, links and a FIFO, then runs assetPath and readWholeFile in sequence, as
 * a reader would.
 */
#include "platform/net/asset_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/net/local_files.hpp"
#include "platform/store/fresh_folder.hpp"

namespace tz::quarn::platform {
namespace {

class AssetFolderTest : public ::testing::Test {
protected:
    // Without this, a test that runs later in the same process would inherit the folder set here.
    void TearDown() override { setAssetFolder(""); }
};

TEST_F(AssetFolderTest, DefaultsToTheAssetsFolderBesideTheBinary) {
    setAssetFolder("");
    // On Linux this link names the running binary, so the expected default does not depend on the
    // working directory.
    auto binaryDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(assetFolder(), (binaryDir / "assets").string());
    setAssetFolder("/opt/game/assets");
    EXPECT_EQ(assetFolder(), "/opt/game/assets");
    // An empty string drops the folder set above and brings the default back.
    setAssetFolder("");
    EXPECT_EQ(assetFolder(), (binaryDir / "assets").string());
}

TEST_F(AssetFolderTest, PathsNeverLeaveTheFolder) {
    setAssetFolder("/opt/game/assets");
    struct Case {
        const char* relative;
        const char* expected;  // nullptr: refused
    };
    // Empty and "." parts drop out of the result. Only a part that is exactly ".." is refused:
    // "..hidden" and "a...json" contain two dots in a row and still pass, so a plain search for
    // ".." would be wrong.
    const Case cases[] = {
        {"LevelDatas/LevelData_0001.json", "/opt/game/assets/LevelDatas/LevelData_0001.json"},
        {"./LevelDatas//a.json", "/opt/game/assets/LevelDatas/a.json"},
        {"..hidden/a...json", "/opt/game/assets/..hidden/a...json"},
        {"/etc/passwd", nullptr},
        {"..", nullptr},
        {"../assets/a.json", nullptr},
        {"LevelDatas/../a.json", nullptr},  // stays inside, but ".." is refused outright
        {"LevelDatas/..", nullptr},
        {"a/../../b", nullptr},
    };
    for (const Case& c : cases) {
        auto path = assetPath(c.relative);
        if (c.expected) {
            EXPECT_EQ(path, std::optional<std::string>(c.expected)) << c.relative;
        } else {
            EXPECT_FALSE(path) << c.relative << " gave " << path.value_or("");
        }
    }
    // The length 15 counts 6 characters, the NUL and the 8 after it. Without it the string would
    // end at "a.json" and the NUL would never reach assetPath.
    EXPECT_FALSE(assetPath(std::string("a.json\0/../../x", 15))) << "a NUL would shorten the checked name";
}

// Only a regular file whose real path lies inside the folder is read, and only up to the
// size its reader takes; every refusal says why. Reading a FIFO used to wait for a writer
// for good, /dev/zero to fill the memory, and a link out of the folder was followed.
TEST_F(AssetFolderTest, OnlyRegularFilesInsideTheFolderAreRead) {
    namespace fs = std::filesystem;
    testing::FreshFolder outside("_outside");
    testing::FreshFolder folder;
    const std::string assets = folder / "assets";
    testing::writeBytes(outside / "secret.json", "{}");
    testing::writeBytes(assets + "/Levels/a.json", "{}");
    // One byte more than kLimit, the smallest size that must be refused.
    testing::writeBytes(assets + "/Levels/big.json", std::string(2049, ' '));
    fs::create_symlink(outside / "secret.json", assets + "/Levels/out.json");
    // A relative link target is resolved from the link's own folder, so this one leads to
    // Levels/a.json.
    fs::create_symlink("a.json", assets + "/Levels/in.json");
    // Here a folder in the middle of the path is the link. "Linked/secret.json" has no ".." and
    // ends in a regular file, so only its resolved path shows that it leaves.
    fs::create_symlink(outside.path(), assets + "/Linked");
    fs::create_directories(assets + "/Levels/dir.json");
    ASSERT_EQ(::mkfifo((assets + "/Levels/fifo.json").c_str(), 0600), 0);
    constexpr std::size_t kLimit = 2048;

    // An empty folder stands for the temporary one. "/dev" is set as the asset folder itself, so
    // that "zero" lies inside it and is refused for its kind alone.
    struct Case {
        const char* folder;
        const char* relative;
        const char* refusal;  // nullptr: read
    };
    const Case cases[] = {
        {"", "Levels/a.json", nullptr},
        {"", "Levels/in.json", nullptr},  // a link that stays inside is fine
        {"", "Levels/out.json", "leads outside the asset folder"},
        {"", "Linked/secret.json", "leads outside the asset folder"},
        {"", "Levels/fifo.json", "it is a FIFO, not a regular file"},
        {"", "Levels/dir.json", "it is a folder"},
        {"", "Levels/big.json", "it is larger than 2048 bytes"},
        {"", "Levels/none.json", "No such file"},
        {"/dev", "zero", "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        setAssetFolder(*c.folder ? std::string(c.folder) : assets);
        std::string error;
        std::optional<std::string> path = assetPath(c.relative, &error);
        // Reading is tried only when assetPath gave a path. Both calls report into the same
        // string, so a case fixes the reason but not which of the two refused.
        std::optional<std::string> bytes = path ? readWholeFile(*path, &error, kLimit) : std::nullopt;
        if (!c.refusal) {
            EXPECT_EQ(bytes, std::optional<std::string>("{}")) << c.relative << ": " << error;
        } else {
            EXPECT_FALSE(bytes) << c.relative;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.relative << ": " << error;
        }
    }
}

}  // namespace
}  // namespace tz::quarn::platform
