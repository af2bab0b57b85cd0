/*
 * Checks how FileSystem reads text, loads JSON documents and saves them, and how failures are told
 * apart. The tests work in a temporary directory made in SetUp and removed in TearDown. There
 * write puts down exact bytes and bytesOf reads them back without the code under test, so a change
 * on disk cannot hide behind a matching change in the reader. Numbers, with fromJson and toJson,
 * is the document that Load and Save convert.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/io/file_system.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::framework::io {
namespace {

namespace fs = std::filesystem;

// A small document type with its own conversion, as every loadable type has.
struct Numbers {
    std::vector<int> values;
};

// Values are added as they are checked, so [1, "x"] returns false with 1 already in out; out
// counts only after true.
bool fromJson(const platform::Json& json, Numbers& out, std::string& error) {
    // The order matters: the lookup on a const object may run only once the key is known to exist.
    if (!json.is_object() || !json.contains("values") || !json["values"].is_array()) {
        error = "no values";
        return false;
    }
    for (const auto& v : json["values"]) {
        // Refuses 1.5 and "1", which get<int> is not meant to convert here.
        if (!v.is_number_integer()) {
            error = "not an integer";
            return false;
        }
        out.values.push_back(v.get<int>());
    }
    return true;
}

platform::Json toJson(const Numbers& n) { return platform::Json{{"values", n.values}}; }

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ms_fs_XXXXXX").string();
        // mkdtemp writes the real name over the six X characters, so it needs a writable buffer,
        // and pattern holds the directory's path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed out.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    platform::Engine engine;  // the web-request layer logs through it
    fs::path dir;
};

TEST_F(FileSystemTest, OrdinaryFilesAreReadWholeWithTheByteOrderMarkDropped) {
    EXPECT_EQ(FileSystem::ReadAllText(write("plain.txt", "a\nb")), "a\nb");
    EXPECT_EQ(FileSystem::ReadAllText(write("bom.txt", "\xEF\xBB\xBFhello")), "hello");
    // A file with nothing but the mark is an empty text, not a failed read.
    EXPECT_EQ(FileSystem::ReadAllText(write("bom_only.txt", "\xEF\xBB\xBF")), "");
    // Only a mark at the very start is one.
    EXPECT_EQ(FileSystem::ReadAllText(write("mid.txt", "x\xEF\xBB\xBF")), "x\xEF\xBB\xBF");

    std::string error;
    EXPECT_EQ(FileSystem::ReadAllText((dir / "missing.txt").string(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST_F(FileSystemTest, UrlsGoThroughTheWebRequest) {
    const std::string path = write("LevelData_0001.json", R"({"values":[4]})");
    EXPECT_EQ(FileSystem::ReadAllText("file://" + path), R"({"values":[4]})");
    ASSERT_TRUE(FileSystem::Load<Numbers>("file://" + path));

    // A packaged-asset URL is never taken for a file path: it yields what the request
    // delivered (nothing here) rather than a failed file read.
    std::string error;
    auto text = FileSystem::ReadAllText("jar:file:///base.apk!/assets/LevelDatas/LevelData_0001.json", &error);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
    EXPECT_FALSE(error.empty());
    // The empty text gives Load no document, just as the empty file does in the next test.
    EXPECT_EQ(FileSystem::Load<Numbers>("jar:file:///base.apk!/assets/LevelDatas/LevelData_0001.json"), std::nullopt);
}

// Both an empty file and a broken one load nothing; the error string is what separates them,
// staying empty for the first and filled for the second.
TEST_F(FileSystemTest, LoadTellsEmptyTextFromFailures) {
    struct Case {
        const char* name;
        const char* text;
        bool loads;
        bool reportsError;
    };
    const Case cases[] = {
        {"empty", "", false, false},
        {"valid", R"({"values":[1,2,3]})", true, false},
        {"bom", "\xEF\xBB\xBF{\"values\":[1]}", true, false},
        {"corrupt", R"({"values":[1,2)", false, true},
        {"wrong shape", R"({"values":"1,2"})", false, true},
        {"not json", "hello", false, true},
    };
    for (const Case& c : cases) {
        const std::string path = write(std::string(c.name) + ".json", c.text);
        std::string error;
        std::optional<Numbers> loaded = FileSystem::Load<Numbers>(path, &error);
        EXPECT_EQ(loaded.has_value(), c.loads) << c.name;
        EXPECT_EQ(!error.empty(), c.reportsError) << c.name << ": " << error;
        // A refused file must be neither deleted nor rewritten.
        EXPECT_EQ(bytesOf(path), c.text) << c.name << " must stay on disk as it was";
    }
    std::string error;
    EXPECT_EQ(FileSystem::Load<Numbers>((dir / "missing.json").string(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    auto three = FileSystem::Load<Numbers>(write("three.json", R"({"values":[1,2,3]})"));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->values, (std::vector<int>{1, 2, 3}));

    // A document edited by hand is found at fault by line and column.
    EXPECT_FALSE(FileSystem::Load<Numbers>(write("comma.json", "{\n  \"values\": [1, 2,]\n}"), &error));
    // Column 19 of the second line is the closing bracket, found where a value should follow the
    // comma. The string still held the message about the missing file, so a match at position 0
    // also shows that Load replaces it rather than adding to it.
    EXPECT_EQ(error.find("not valid JSON (line 2, column 19: "), 0u) << error;
}

TEST_F(FileSystemTest, SaveCreatesMissingDirectoriesAndReplacesTheFile) {
    const std::string path = (dir / "a" / "b" / "doc.json").string();
    ASSERT_TRUE(FileSystem::Save(path, Numbers{{1, 2}}));
    EXPECT_EQ(bytesOf(path), R"({"values":[1,2]})");
    // The second document is two bytes shorter, so remains of the first would show in the
    // comparison.
    ASSERT_TRUE(FileSystem::Save(path, Numbers{{7}}));
    EXPECT_EQ(bytesOf(path), R"({"values":[7]})");
    EXPECT_EQ(FileSystem::Load<Numbers>(path)->values, (std::vector<int>{7}));

    // A directory where the file should go cannot be replaced: reported, not thrown.
    std::string error;
    EXPECT_FALSE(FileSystem::Save((dir / "a").string(), Numbers{}, &error));
    EXPECT_FALSE(error.empty());
    // The failed save must leave the directory and its contents in place.
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
}

}  // namespace
}  // namespace tz::quarn::framework::io
