// The asset folder packed into one file, as the browser host mounts it.
#include "platform/net/asset_pack.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/asset_folder.hpp"
#include "platform/net/local_files.hpp"

namespace tz::quarn::platform {
namespace {

// The lowest byte goes first, so 1000 becomes e8 03 00 00. The braces build the string from four
// chars, which keeps the zero bytes.
std::string u32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
            static_cast<char>(v >> 24)};
}

// A pack in the layout tools/web/pack_assets.mjs writes.
std::string packOf(const std::vector<std::pair<std::string, std::string>>& files) {
    // Names and sizes go into the list while the bytes gather separately, so the contents follow
    // the complete list in the same order, with no offsets stored. For kFiles the list takes 65
    // bytes and the contents 5.
    std::string list = "MSAP" + u32(static_cast<std::uint32_t>(files.size()));
    std::string contents;
    for (const auto& [name, bytes] : files) {
        list += u32(static_cast<std::uint32_t>(name.size())) + name + u32(static_cast<std::uint32_t>(bytes.size()));
        contents += bytes;
    }
    return list + contents;
}

// The explicit length keeps the leading zero byte. The empty file comes last, so the pack's final
// byte belongs to fonts/ui.ttf.
const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"balance.json", "{}"}, {"fonts/ui.ttf", std::string("\0\1\2", 3)}, {"empty.txt", ""}};

TEST(AssetPack, HandsOutEveryFileByItsName) {
    std::string error;
    auto pack = AssetPack::parse(packOf(kFiles), error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->fileCount(), 3u);
    for (const auto& [name, bytes] : kFiles) {
        ASSERT_NE(pack->file(name), nullptr) << name;
        EXPECT_EQ(*pack->file(name), bytes) << name;
    }
    EXPECT_EQ(pack->file("fonts"), nullptr);
    EXPECT_EQ(pack->file("missing.json"), nullptr);
}

TEST(AssetPack, RefusesADamagedPack) {
    const std::string good = packOf(kFiles);
    // The cut at 20 ends inside the first name, which fills bytes 12 to 23. Dropping the last of
    // the 70 bytes shortens fonts/ui.ttf, because empty.txt after it needs none.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not an asset pack"},
        {"MSAQ" + u32(0), "not an asset pack"},
        {"MSAP", "not an asset pack"},
        {good.substr(0, 20), "the asset pack's list of files is cut short"},
        {"MSAP" + u32(1) + u32(1000) + "a", "the asset pack's list of files is cut short"},
        {good.substr(0, good.size() - 1), "the asset pack is cut short in fonts/ui.ttf"},
        {good + "x", "the asset pack holds more than its files"},
        {packOf({{"a", "1"}, {"a", "2"}}), "the asset pack holds a twice"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetPack::parse(c.bytes, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

// Mounted, the pack answers for the asset folder; every other path is the disk's.
TEST(AssetPack, MountedItIsTheAssetFolder) {
    std::string error;
    auto pack = AssetPack::parse(packOf(kFiles), error);
    ASSERT_TRUE(pack) << error;
    mountAssetPack("/assets", std::move(*pack));
    // The mount is global state that later tests would see, so the destructor undoes it even when
    // the test leaves early. After a full run this is the second unmount, which has to be
    // harmless.
    struct Unmount {
        ~Unmount() { unmountAssetPack(); }
    } unmount;

    EXPECT_EQ(assetFolder(), "/assets");
    EXPECT_EQ(assetPath("fonts/./ui.ttf"), "/assets/fonts/ui.ttf");
    EXPECT_EQ(assetPath("../etc/passwd"), std::nullopt);
    EXPECT_EQ(readWholeFile("/assets/fonts/ui.ttf"), std::string("\0\1\2", 3));
    EXPECT_EQ(readWholeFile("/assets/empty.txt"), "");
    std::string why;
    EXPECT_EQ(readWholeFile("/assets/missing.json", &why), std::nullopt);
    EXPECT_EQ(why, std::string("cannot open /assets/missing.json: ") + std::strerror(ENOENT));
    // The third argument caps the size: balance.json holds two bytes, so a limit of 1 refuses it.
    EXPECT_EQ(readWholeFile("/assets/balance.json", &why, 1), std::nullopt);
    EXPECT_EQ(why, "cannot read /assets/balance.json: it is larger than 1 bytes");
    // This path begins with the same characters as the mount point, so a bare prefix comparison
    // would wrongly answer it from the pack.
    EXPECT_EQ(readWholeFile("/assetsx/balance.json", &why), std::nullopt) << "beside the folder is the disk";
    EXPECT_NE(why.find("cannot open /assetsx/balance.json"), std::string::npos) << why;

    unmountAssetPack();
    EXPECT_FALSE(assetPackMounted());
    EXPECT_NE(assetFolder(), "/assets");
}

}  // namespace
}  // namespace tz::quarn::platform
