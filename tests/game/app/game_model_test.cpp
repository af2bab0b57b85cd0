/*
 * Pins down what GameModel stores, announces and loads. Building a model fills in the settings
 * missing from the preference store; its setters write to that store, and only some raise the
 * property-changed event. Level documents are JSON files looked up by number under the
 * process-wide asset folder, so most tests of them write their own files into a temporary folder
 * and judge the returned document and the log lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/game_model.hpp"
#include "platform/core/log.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/store/memory_pref_store.hpp"

namespace tz::quarn::game {
namespace {

namespace fs = std::filesystem;

using Prefs = std::map<std::string, std::int32_t>;

TEST(GameModelTest, FirstStartStoresEveryDefault) {
    platform::MemoryPrefStore store;
    platform::Log log;
    GameModel model(store, log);
    EXPECT_EQ(store.all(), (Prefs{{"GridLevel", 3}, {"IsAdminOn", 0}, {"IsHapticOn", 1}, {"IsJoystickOn", 1},
                                  {"IsMusicOn", 1}, {"IsSoundOn", 1}, {"Level", 1}, {"Money", 0},
                                  {"TotalMoney", 100}, {"Tutorial", 0}}));
}

// Values already in the store win over the defaults, even 0 and a negative sum: a TotalMoney of 0
// isn't taken for missing and raised to 100. The fallback 999 equals none of the stored values, so
// a lost key would show.
TEST(GameModelTest, StoredProgressIsKeptAsItIs) {
    const Prefs stored{{"Tutorial", 3}, {"Level", 27}, {"TotalMoney", 0}, {"Money", -5}, {"GridLevel", 2}};
    platform::MemoryPrefStore store(stored);
    platform::Log log;
    GameModel model(store, log);
    for (const auto& [key, value] : stored) EXPECT_EQ(store.getInt(key, 999), value) << key;
    EXPECT_EQ(model.TotalMoney(), 0);
    EXPECT_EQ(model.Level(), 27);
}

TEST(GameModelTest, OnlyTheMoneyAndBoardValuesNotify) {
    platform::MemoryPrefStore store;
    platform::Log log;
    GameModel model(store, log);
    std::vector<std::string> names;
    model.SubscribePropertyChanged(
        [&](framework::core::BaseModel&, const framework::core::PropertyChangedEventArgs& e) { names.push_back(e.PropertyName); });
    model.SetTutorial(2);
    model.SetLevel(5);
    model.SetMoney(7);
    model.SetTotalMoney(8);
    // 3 is also the value a fresh model stores, and the event still comes: it reports a write, not
    // a change.
    model.SetGridLevel(3);
    EXPECT_EQ(names, (std::vector<std::string>{"Money", "TotalMoney", "GridLevel"}));
    EXPECT_EQ(store.getInt("Tutorial"), 2);
    EXPECT_EQ(store.getInt("Level"), 5);
}

// 1250 is exactly 1.25, a tie, and goes up to 1.3K. 1050 looks like a tie too, but 1.05 as a float
// lies just below it and gives 1.0K; as a double it lies just above and would give 1.1K. The
// number type and the rounding are thus both fixed by this table.
TEST(GameModelTest, MoneyTextIsInThousandsWithOneDecimal) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {1500, "1.5K"}, {999, "1.0K"},     {0, "0.0K"},       {1250, "1.3K"}, {1050, "1.0K"},
        {-1500, "-1.5K"}, {49, "0.0K"}, {123456, "123.5K"}, {50, "0.1K"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(GameModel::NumberFormtted(count), text) << count;
}

// Level documents read from an asset folder of the test's own.
class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ms_assets_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "LevelDatas");
        platform::setAssetFolder(dir.string());
    }
    void TearDown() override {
        platform::setAssetFolder("");
        fs::remove_all(dir);
    }
    std::string put(const std::string& fileNumber, const std::string& text) {
        fs::path p = dir / "LevelDatas" / ("LevelData_" + fileNumber + ".json");
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> lines(platform::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& e : log.entries()) {
            if (e.level == level) out.push_back(e.text);
        }
        return out;
    }

    fs::path dir;
    platform::MemoryPrefStore store;
    platform::Log log;
};

// Levels above 13 map to (level - 1) % 13 + 1: 14 gives 1, 26 gives 13, and 2147483647 gives 9 + 1
// = 10. 0 and -5 aren't wrapped and have files of their own here. A file holds just its own
// number, so the list shows which one was read.
TEST_F(LevelDataTest, LevelNumbersAboveThirteenWrapAround) {
    for (int n = 1; n <= 13; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "%04d", n);
        put(name, "{\"LevelData\":[" + std::to_string(n) + "]}");
    }
    put("0000", R"({"LevelData":[0]})");
    put("-0005", R"({"LevelData":[-5]})");
    GameModel model(store, log);
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 1}, {7, 7}, {13, 13}, {14, 1}, {26, 13}, {27, 1}, {39, 13}, {40, 1}, {2147483647, 10}, {0, 0}, {-5, -5},
    };
    for (const auto& [level, file] : cases) {
        auto doc = model.GetLevelData(level);
        ASSERT_TRUE(doc && doc->LevelData) << level;
        EXPECT_EQ(*doc->LevelData, std::vector<std::int32_t>{file}) << level;
    }
    EXPECT_TRUE(lines(platform::LogLevel::Warning).empty());
}

TEST_F(LevelDataTest, OnlyTheWrappedCallLogsItsLine) {
    put("0001", R"({"LevelData":[1]})");
    // The logged line holds the stored Level, the number after wrapping and the file name. The
    // first stays 14 in the call with -5, so it comes from the store and not from the argument.
    store.setInt("Level", 14);
    GameModel model(store, log);
    log.clear();
    model.GetLevelData(14);
    EXPECT_EQ(lines(platform::LogLevel::Info), std::vector<std::string>{"14 | 1 | LevelData_0001"});
    log.clear();
    model.GetLevelData(-5);
    EXPECT_EQ(lines(platform::LogLevel::Info), std::vector<std::string>{"14 | -5 | LevelData_-0005"});
}

TEST_F(LevelDataTest, BadDocumentsGiveNothingAndStayOnDisk) {
    struct Case {
        const char* what;
        const char* text;
        bool document;
        bool list;
        bool warns;
    };
    // An empty file and a missing LevelData are accepted quietly, the first as no document, the
    // second as a document without a list. Text that can't be parsed, or a LevelData that isn't a
    // list of 32-bit whole numbers, gives no document and a warning; 2147483648 is one above the
    // largest that fits.
    const Case cases[] = {
        {"empty file", "", false, false, false},
        {"no LevelData", R"({"Other":[1,2]})", true, false, false},
        {"extra members", R"({"LevelData":[1,2],"Other":3})", true, true, false},
        {"empty list", R"({"LevelData":[]})", true, true, false},
        {"byte-order mark", "\xEF\xBB\xBF{\"LevelData\":[3]}", true, true, false},
        {"corrupt", R"({"LevelData":[1,2)", false, false, true},
        {"not an object", "[1,2,3]", false, false, true},
        {"list of text", R"({"LevelData":["1"]})", false, false, true},
        {"fraction", R"({"LevelData":[1.5]})", false, false, true},
        {"beyond 32 bits", R"({"LevelData":[2147483648]})", false, false, true},
        {"null list", R"({"LevelData":null})", false, false, true},
    };
    GameModel model(store, log);
    // One model serves all the cases while file 0002 is rewritten, so a model that kept a document
    // from an earlier call would fail.
    for (const Case& c : cases) {
        log.clear();
        const std::string path = put("0002", c.text);
        auto doc = model.GetLevelData(2);
        EXPECT_EQ(doc.has_value(), c.document) << c.what;
        EXPECT_EQ(doc && doc->LevelData.has_value(), c.list) << c.what;
        EXPECT_EQ(!lines(platform::LogLevel::Warning).empty(), c.warns) << c.what;
        EXPECT_EQ(bytesOf(path), c.text) << c.what;
    }
}

TEST_F(LevelDataTest, MissingFileGivesNothingWithAWarning) {
    GameModel model(store, log);
    EXPECT_EQ(model.GetLevelData(5), std::nullopt);
    auto warnings = lines(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LevelData_0005.json"), std::string::npos) << warnings[0];
}

TEST(ShippedLevelDataTest, EveryLevelFileOfTheAssetFolderIsAValidDocument) {
    platform::MemoryPrefStore store;
    platform::Log log;
    GameModel model(store, log);
    // 1 to 13 is the whole range that higher levels wrap onto, so these files serve every level
    // from 1 up.
    for (int level = 1; level <= 13; ++level) {
        auto doc = model.GetLevelData(level);
        ASSERT_TRUE(doc && doc->LevelData) << "level " << level << " in " << platform::assetFolder();
        EXPECT_FALSE(doc->LevelData->empty()) << level;
    }
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace tz::quarn::game
