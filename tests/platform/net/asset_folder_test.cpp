#include "platform/net/asset_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace tz::quarn::platform {
namespace {

class AssetFolderTest : public ::testing::Test {
protected:
    void TearDown() override { setAssetFolder(""); }
};

TEST_F(AssetFolderTest, DefaultsToTheAssetsFolderBesideTheBinary) {
    setAssetFolder("");
    auto binaryDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(assetFolder(), (binaryDir / "assets").string());
    setAssetFolder("/opt/game/assets");
    EXPECT_EQ(assetFolder(), "/opt/game/assets");
    setAssetFolder("");
    EXPECT_EQ(assetFolder(), (binaryDir / "assets").string());
}

TEST_F(AssetFolderTest, PathsNeverLeaveTheFolder) {
    setAssetFolder("/opt/game/assets");
    struct Case {
        const char* relative;
        const char* expected;  // nullptr: refused
    };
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
    EXPECT_FALSE(assetPath(std::string("a.json\0/../../x", 15))) << "a NUL would shorten the checked name";
}

}  // namespace
}  // namespace tz::quarn::platform
