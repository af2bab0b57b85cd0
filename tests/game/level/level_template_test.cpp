// Reading level templates: the shipped ones, the faults a designer can make, and the
// fallback when a file is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/level/level_content.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/level_template.hpp"
#include "platform/net/asset_folder.hpp"
#include "support/game_fixture.hpp"

namespace tz::quarn::testing {
namespace {

const char* kMinimal = R"({
  "level_end": {
    "finish_line": {"position": [0, 0, 50], "size": [6, 2, 0.5]},
    "rows": [{"slots": [[0, 0, 53], [0, 0, 55]]}],
    "celebration": {"position": [0, 0, 51.5], "size": [6, 2, 0.5]}
  }
})";

std::string withMember(const std::string& member) {
    std::string text = kMinimal;
    return text.insert(2, "  " + member + ",\n");
}

TEST(LevelTemplateFormat, MinimalTemplateHasDefaults) {
    std::string error;
    auto t = game::parseLevelTemplate(withMember(R"("pickups": [{"position": [1, 0.5, 10]}])"), error);
    ASSERT_TRUE(t) << error;
    EXPECT_FLOAT_EQ(t->trackLength, 100.0f);
    ASSERT_EQ(t->pickups.size(), 1u);
    EXPECT_EQ(t->pickups[0].value, 60);
    ASSERT_EQ(t->levelEnd.rows.size(), 1u);
    EXPECT_EQ(t->levelEnd.rows[0].slots.size(), 2u);
}

TEST(LevelTemplateFormat, FaultsNameTheField) {
    struct Case {
        std::string text;
        std::string field;
    } cases[] = {
        {"not json", "(file)"},
        {"[]", "(file)"},
        {"{}", "level_end"},
        {withMember(R"("hazards": [{"kind": "enemy", "level": 0, "position": [0, 0, 20]}])"), "hazards[0].level"},
        {withMember(R"("hazards": [{"kind": "enemy", "level": 1.5, "position": [0, 0, 20]}])"), "hazards[0].level"},
        {withMember(R"("hazards": [{"kind": "tree", "level": 1, "position": [0, 0, 20]}])"), "hazards[0].kind"},
        {withMember(R"("hazards": [{"kind": "wall", "level": 1, "position": [0, 0]}])"), "hazards[0].position"},
        {withMember(R"("hazards": [{"kind": "wall", "level": 1, "position": [0, 0, 9], "size": [5, 0, 1]}])"),
         "hazards[0].size"},
        {withMember(R"("hazards": [{"kind": "enemy", "level": 1, "position": [0, 0, 9], "fallen_piece": true}])"),
         "hazards[0].fallen_piece"},
        {withMember(R"("hazards": [{"kind": "enemy", "levle": 1, "position": [0, 0, 9]}])"), "hazards[0].levle"},
        {withMember(R"("pickups": [{"position": [0, 0.5, 9], "value": -60}])"), "pickups[0].value"},
        {withMember(R"("pickups": [{"value": 60}])"), "pickups[0].position"},
        {withMember(R"("track_length": 0)"), "track_length"},
        {R"({"level_end": {"finish_line": {"position": [0, 0, 50], "size": [6, 2, 0.5]},
             "rows": [{"slots": []}], "celebration": {"position": [0, 0, 51], "size": [6, 2, 0.5]}}})",
         "level_end.rows[0].slots"},
        {R"({"level_end": {"finish_line": {"position": [0, 0, 50], "size": [6, 2, 0.5]},
             "rows": [{"slots": [[0, 0, 49]]}], "celebration": {"position": [0, 0, 51], "size": [6, 2, 0.5]}}})",
         "level_end.rows[0].slots[0]"},
        {R"({"level_end": {"finish_line": {"position": [0, 0, 101], "size": [6, 2, 0.5]},
             "rows": [], "celebration": {"position": [0, 0, 51], "size": [6, 2, 0.5]}}})",
         "level_end.finish_line.position"},
        {R"({"level_end": {"finish_line": {"position": [0, 0, 50], "size": [6, 2, 0.5]}, "rows": []}})",
         "level_end.celebration"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(game::parseLevelTemplate(c.text, error)) << c.text;
        EXPECT_EQ(error.substr(0, error.find(':')), c.field) << error;
    }
}

// Every shipped template reads, and the curve of hazard levels does not fall from one
// template to the next.
TEST(ShippedTemplates, AllSixteenReadAndGetHarder) {
    platform::Engine engine;
    auto templates = game::loadLevelTemplates(engine.log(), game::LevelTemplateCache::of(engine));
    ASSERT_EQ(templates.size(), 16u);
    int previousTop = 0;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        ASSERT_TRUE(templates[i]) << "template " << i;
        int top = 0;
        for (const auto& h : templates[i]->hazards) top = std::max(top, h.level);
        EXPECT_GE(top, previousTop) << templates[i]->name;
        previousTop = top;
        EXPECT_FALSE(templates[i]->pickups.empty()) << templates[i]->name;
    }
    EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 0u);
}

// A refused template costs one error line with the file and the field, and its levels are
// played on the first valid template.
class TemplateFallbackTest : public GameFixture {
protected:
    TemplateFallbackTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ms_level_templates_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Levels");
        previous_ = platform::assetFolder();
        platform::setAssetFolder(folder_.string());
    }
    ~TemplateFallbackTest() override {
        platform::setAssetFolder(previous_);
        std::filesystem::remove_all(folder_);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / "Levels" / name) << text; }

    std::filesystem::path folder_;
    std::string previous_;
};

TEST_F(TemplateFallbackTest, RefusedTemplateFallsBackToTheFirstValidOne) {
    write("levels.json", R"({"templates": ["A.json", "B.json", "C.json"]})");
    write("A.json", withMember(R"("hazards": [{"kind": "enemy", "level": -1, "position": [0, 0, 20]}])"));
    write("B.json", withMember(R"("pickups": [{"position": [0, 0.5, 9]}])"));
    // C.json is missing.
    store().setInt("Level", 3);
    launch();
    auto& manager = get<game::LevelManager>("LevelManager");
    ASSERT_TRUE(manager.CurrentLevel());
    EXPECT_EQ(manager.CurrentLevel()->TemplateIndex(), 1);
    EXPECT_TRUE(engine().log().contains("Levels/A.json refused: hazards[0].level"));
    EXPECT_TRUE(engine().log().contains("Levels/C.json refused"));
    EXPECT_NE(scene().findWithTag("LevelEnd"), nullptr);
}

// Parsed templates are kept across reloads, but an edited file is read as it now stands.
TEST_F(TemplateFallbackTest, AnEditedTemplateIsSeenAtTheNextReload) {
    write("levels.json", R"({"templates": ["A.json", "B.json"]})");
    write("A.json", withMember(R"("pickups": [{"position": [0, 0.5, 9]}])"));
    write("B.json", withMember(R"("pickups": [{"position": [0, 0.5, 9]}])"));
    launch();
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
    write("A.json", withMember(R"("hazards": [{"kind": "enemy", "level": -1, "position": [0, 0, 20]}])"));
    launch();
    EXPECT_TRUE(engine().log().contains("Levels/A.json refused: hazards[0].level"));
    EXPECT_EQ(get<game::LevelManager>("LevelManager").CurrentLevel()->TemplateIndex(), 1);
    engine().log().clear();
    launch();  // still broken: refused again, not remembered as good
    EXPECT_TRUE(engine().log().contains("Levels/A.json refused: hazards[0].level"));
    write("A.json", withMember(R"("pickups": [{"position": [0, 0.5, 9]}])"));
    engine().log().clear();
    launch();
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(get<game::LevelManager>("LevelManager").CurrentLevel()->TemplateIndex(), 0);
}

TEST_F(TemplateFallbackTest, NoValidTemplateLeavesTheSceneWithoutLevel) {
    write("levels.json", R"({"templates": ["A.json"]})");
    write("A.json", "{");
    launch();
    EXPECT_FALSE(get<game::LevelManager>("LevelManager").CurrentLevel());
    EXPECT_TRUE(engine().log().contains("Levels/A.json refused: (file): is not valid JSON"));
    EXPECT_TRUE(engine().log().contains("No valid level template"));
}

}  // namespace
}  // namespace tz::quarn::testing
