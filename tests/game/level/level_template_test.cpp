// Reading level templates: the shipped ones, the faults a designer can make, and the
// fallback when a file is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/driver.hpp"
#include "game/app/saved_keys.hpp"
#include "game/level/level_content.hpp"
#include "game/level/level_loading.hpp"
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
    EXPECT_FALSE(t->pickups[0].value.has_value());  // the balance's pickup value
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

// "{"kind": ..., "position": [0, 0, 20]}, " repeated `count` times, inside an array.
std::string repeated(const std::string& item, std::size_t count) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) out += (i ? ", " : "") + item;
    return out + "]";
}

// Counts and sizes far past any designed level are refused at load, naming the field:
// 10,000 enemies once loaded (94 ms a frame) and a million ran out of memory.
TEST(LevelTemplateFormat, AbsurdCountsAndSizesAreRefused) {
    const std::string enemy = R"({"kind": "enemy", "level": 1, "position": [0, 0, 20]})";
    const std::string pickup = R"({"position": [0, 0.5, 9]})";
    const std::string row = R"({"slots": [[0, 0, 53]]})";
    auto levelEnd = [](const std::string& rows) {
        return R"({"level_end": {"finish_line": {"position": [0, 0, 50], "size": [6, 2, 0.5]}, "rows": )" + rows +
               R"(, "celebration": {"position": [0, 0, 51.5], "size": [6, 2, 0.5]}}})";
    };
    struct Case {
        std::string text;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {withMember(R"("hazards": )" + repeated(enemy, 500)), ""},
        {withMember(R"("hazards": )" + repeated(enemy, 501)), "hazards: holds 501 hazards, more than the 500"},
        {withMember(R"("hazards": )" + repeated(enemy, 10000)), "hazards: holds 10000 hazards"},
        {withMember(R"("pickups": )" + repeated(pickup, 501)), "pickups: holds 501 pickups"},
        {withMember(R"("hazards": [{"kind": "wall", "level": 1, "position": [0, 0, 9], "size": [20, 20, 20]}])"), ""},
        {withMember(R"("hazards": [{"kind": "wall", "level": 1, "position": [0, 0, 9], "size": [1000, 1000, 1]}])"),
         "hazards[0].size: every side must be at most 20"},
        // What all hazards cost together: 500 walls of the largest box took 1 GB in `level check`.
        {withMember(R"("hazards": )" + repeated(R"({"kind": "wall", "level": 1, "position": [0, 0, 9], "size": [20, 20, 20]})", 2)),
         "hazards[1].size: brings the walls' faces to 800 square units, more than the 400"},
        {withMember(R"("hazards": )" + repeated(R"({"kind": "wall", "level": 1, "position": [0, 0, 9], "size": [20, 1, 1]})", 20)), ""},
        {withMember(R"("hazards": )" + repeated(R"({"kind": "wall", "level": 1, "position": [0, 0, 9], "size": [20, 1, 1]})", 21)),
         "hazards[20].size: brings the walls' faces to 420"},
        {withMember(R"("hazards": )" + repeated(R"({"kind": "obstacle", "level": 1, "position": [0, 0, 9], "size": [20, 20, 10]})", 3)),
         "hazards[2].size: brings the hazards' solid boxes to 12000 cubic units, more than the 8000"},
        {levelEnd(repeated(row, 51)), "level_end.rows: holds 51 rows"},
        {levelEnd("[{\"slots\": " + repeated("[0, 0, 53]", 51) + "}]"), "level_end.rows[0].slots: holds 51 stop slots"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool read = game::parseLevelTemplate(c.text, error).has_value();
        EXPECT_EQ(read, c.refusal.empty()) << error;
        EXPECT_EQ(error.substr(0, c.refusal.size()), c.refusal);
    }
    std::string error;
    EXPECT_FALSE(game::parseLevelTemplateIndex(R"({"templates": )" + repeated("\"a.json\"", 1001) + "}", error));
    EXPECT_EQ(error.substr(0, 27), "templates: lists 1001 files") << error;
}

// A text that is not JSON is named with the line and column where it stops being JSON.
TEST(LevelTemplateFormat, JsonFaultsNameTheLineAndColumn) {
    struct Case {
        std::string text;
        std::string place;
    } cases[] = {
        {"{\n  \"track_length\": 80,\n  \"hazards\": [}\n}", "line 3, column 15"},
        {"{\n  \"track_length\": tru\n}", "line 2, column 22"},
        {"{", "line 1, column 2"},
        {"", "line 1, column 1"},
        {"{\"pickups\": []}\n,", "line 2, column 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(game::parseLevelTemplate(c.text, error));
        EXPECT_EQ(error.find("(file): is not valid JSON: " + c.place + ": "), 0u) << error;
        EXPECT_FALSE(game::parseLevelTemplateIndex(c.text, error));
        EXPECT_EQ(error.find("(file): is not valid JSON: " + c.place + ": "), 0u) << error;
    }
}

// Every shipped template reads, and the curve of hazard levels does not fall from one
// template to the next.
TEST(ShippedTemplates, AllSixteenReadAndGetHarder) {
    platform::Engine engine;
    auto templates = game::loadLevelTemplates(engine.log(), game::LevelTemplateCache::of(engine), game::ReloadNotes::of(engine));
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
    // A refused A.json, a good B.json and a missing C.json.
    void writeRefusedGoodAndMissing() {
        write("levels.json", R"({"templates": ["A.json", "B.json", "C.json"]})");
        write("A.json", withMember(R"("hazards": [{"kind": "enemy", "level": -1, "position": [0, 0, 20]}])"));
        write("B.json", withMember(R"("pickups": [{"position": [0, 0.5, 9]}])"));
    }
    // Level 3 plays B.json, and the log names what was refused.
    void expectFallbackToTheGoodOne() {
        store().setInt(game::saved_keys::kLevel, 3);
        launch();
        auto& manager = get<game::LevelManager>("LevelManager");
        ASSERT_TRUE(manager.CurrentLevel());
        EXPECT_EQ(manager.CurrentLevel()->_templateIndex, 1);
        EXPECT_TRUE(engine().log().contains("Levels/A.json refused: hazards[0].level"));
        EXPECT_TRUE(engine().log().contains("Levels/C.json refused"));
    }

    std::filesystem::path folder_;
    std::string previous_;
};

TEST_F(TemplateFallbackTest, RefusedTemplateFallsBackToTheFirstValidOne) {
    writeRefusedGoodAndMissing();
    expectFallbackToTheGoodOne();
    EXPECT_NE(scene().findWithTag("LevelEnd"), nullptr);
}

// The page parses the templates ahead of its first load, in a task of its own: that says
// nothing, and the load then refuses, says and plays the same as without it.
TEST_F(TemplateFallbackTest, TemplatesParsedAheadAreLoadedAsWithout) {
    writeRefusedGoodAndMissing();
    // A file a piece: the third piece parses the last.
    game::LevelTemplateCache& cache = game::LevelTemplateCache::of(engine());
    EXPECT_TRUE(game::parseLevelTemplatesAhead(cache, 1));
    EXPECT_TRUE(game::parseLevelTemplatesAhead(cache, 1));
    EXPECT_FALSE(game::parseLevelTemplatesAhead(cache, 1));
    EXPECT_TRUE(cache.parsed("Levels/C.json"));
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
    expectFallbackToTheGoodOne();
}

// Parsed templates are kept across reloads and an edited file is read as it now stands. An
// edit that breaks a file leaves its last good version playing: the log says so at every
// load, and the game shows a notice once for each broken text.
TEST_F(TemplateFallbackTest, AnEditedTemplateIsSeenAtTheNextReloadAndABrokenEditKeepsTheLastGood) {
    const std::string onePickup = withMember(R"("pickups": [{"position": [0, 0.5, 9]}])");
    const std::string twoPickups = withMember(R"("pickups": [{"position": [0, 0.5, 9]}, {"position": [1, 0.5, 12]}])");
    const std::string broken = withMember(R"("hazards": [{"kind": "enemy", "level": -1, "position": [0, 0, 20]}])");
    auto placed = [&] { return get<game::LevelManager>("LevelManager").CurrentLevel(); };
    write("levels.json", R"({"templates": ["A.json", "B.json"]})");
    write("A.json", onePickup);
    write("B.json", onePickup);
    launch();
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
    write("A.json", twoPickups);
    launch();
    EXPECT_EQ(placed()->_moneyList.size(), 2u);
    EXPECT_EQ(scene().find("HostNotice"), nullptr);

    write("A.json", broken);
    launch();
    EXPECT_TRUE(engine().log().contains("Levels/A.json refused: hazards[0].level"));
    EXPECT_TRUE(engine().log().contains("; its last good version is played"));
    EXPECT_EQ(placed()->_templateIndex, 0);
    EXPECT_EQ(placed()->_moneyList.size(), 2u);
    EXPECT_NE(scene().find("HostNotice"), nullptr);
    engine().log().clear();
    launch();  // still broken: said again in the log, but the notice was seen
    EXPECT_TRUE(engine().log().contains("Levels/A.json refused: hazards[0].level"));
    EXPECT_EQ(placed()->_moneyList.size(), 2u);
    EXPECT_EQ(scene().find("HostNotice"), nullptr);

    write("A.json", onePickup);
    engine().log().clear();
    launch();
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(placed()->_templateIndex, 0);
    EXPECT_EQ(placed()->_moneyList.size(), 1u);
}

// Files of the folder that cannot be read as a template, and lists that leave nothing to
// play. A refused file costs one line naming it; when nothing is left to play the built-in
// level is placed with one line saying why, so that a run always has an end (no template
// used to leave the squad running to z = 100 with no panel ever opening).
TEST_F(TemplateFallbackTest, BadFilesAreRefusedAndNothingToPlayGivesTheBuiltInLevel) {
    namespace fs = std::filesystem;
    const std::string good = withMember(R"("pickups": [{"position": [0, 0.5, 9]}])");
    const fs::path outside = folder_.string() + "_outside.json";
    std::ofstream(outside) << good;
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<std::string> lines;  // every error line, in order, by the text it holds
        std::int32_t placed;             // template index, or -1 for the built-in level
    };
    const Case cases[] = {
        {"a link out of the folder",
         [&] {
             write("levels.json", R"({"templates": ["A.json", "B.json"]})");
             fs::create_symlink(outside, folder_ / "Levels" / "A.json");
             write("B.json", good);
         },
         {"Level template Levels/A.json refused: (file): cannot be read (it leads outside the asset folder)"}, 1},
        {"a FIFO",
         [&] {
             write("levels.json", R"({"templates": ["A.json", "B.json"]})");
             ASSERT_EQ(::mkfifo((folder_ / "Levels" / "A.json").c_str(), 0600), 0);
             write("B.json", good);
         },
         {"Levels/A.json refused: (file): cannot be read (cannot read "}, 1},
        {"a file over 1 MiB",
         [&] {
             write("levels.json", R"({"templates": ["A.json", "B.json"]})");
             write("A.json", good + std::string(1 << 20, ' '));
             write("B.json", good);
         },
         {"Levels/A.json refused: (file): cannot be read (cannot read "}, 1},
        {"a template of 600 pickups",
         [&] {
             write("levels.json", R"({"templates": ["A.json", "B.json"]})");
             write("A.json", withMember(R"("pickups": )" + repeated(R"({"position": [0, 0.5, 9]})", 600)));
             write("B.json", good);
         },
         {"Level template Levels/A.json refused: pickups: holds 600 pickups"}, 1},
        {"no level list",
         [&] { write("A.json", good); },
         {"Level template index Levels/levels.json refused: (file): cannot be read ("}, -1},
        {"a level list that is not JSON",
         [&] { write("levels.json", "{\"templates\": [\n  \"A.json\",\n]}"); },
         {"Level template index Levels/levels.json refused: (file): is not valid JSON: line 3, column 1: "}, -1},
        {"an empty level list",
         [&] { write("levels.json", R"({"templates": []})"); },
         {"Level template index Levels/levels.json lists no template; the built-in level is played"}, -1},
        {"no valid template",
         [&] {
             // C.json, never read before: a file that was good earlier in the session (B.json)
             // would be played in its last good version.
             write("levels.json", R"({"templates": ["A.json", "C.json"]})");
             write("A.json", "{");
         },
         {"Levels/A.json refused: (file): is not valid JSON: line 1, column 2", "Levels/C.json refused",
          "No valid level template in Levels/levels.json; the built-in level is played"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_ / "Levels");
        fs::create_directories(folder_ / "Levels");
        c.setUp();
        engine().log().clear();
        launch();
        std::vector<std::string> errors;
        for (const auto& entry : engine().log().entries()) {
            if (entry.level == platform::LogLevel::Error) errors.push_back(entry.text);
        }
        ASSERT_EQ(errors.size(), c.lines.size()) << (errors.empty() ? "" : errors.front());
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.lines[i]), std::string::npos) << errors[i];
        auto& manager = get<game::LevelManager>("LevelManager");
        ASSERT_TRUE(manager.CurrentLevel());
        EXPECT_EQ(manager.CurrentLevel()->_templateIndex, c.placed);
        EXPECT_NE(scene().findWithTag("LevelEnd"), nullptr);
    }
    fs::remove(outside);
}

// The built-in level is a whole level: a run on it reaches the level end and the success
// panel moves on, and a squad too weak for its wall fails and can restart.
TEST_F(TemplateFallbackTest, TheBuiltInLevelCanBeWonAndLost) {
    write("levels.json", R"({"templates": []})");
    tools::Driver driver(platform::HostConfig{});
    auto run = [&driver](const std::string& line) {
        std::string answer;
        driver.runLine(line, answer);
        return nlohmann::json::parse(answer);
    };
    run("step 0.1");  // the board is laid out a moment after the start
    EXPECT_EQ(run("state")["level_template"], game::kBuiltInLevelIndex);
    run("tap buy");
    run("tap start");
    EXPECT_EQ(run("until success 120")["met"], true);
    EXPECT_EQ(run("state")["level_end"]["count"], 1);
    run("tap next");
    run("step 0.1");
    nlohmann::json state = run("state");
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(state["level_template"], game::kBuiltInLevelIndex);

    // From level 17 on hazards stand higher; at level 1000 the wall wins every fight.
    run("set Level 1000");
    run("reload");
    run("step 0.1");
    run("tap start");
    EXPECT_EQ(run("until fail 120")["met"], true);
    run("tap restart");
    state = run("state");
    EXPECT_EQ(state["panels"]["fail"], false);
    EXPECT_EQ(state["level"], 1000);
    EXPECT_EQ(state["phase"], "board");
}

}  // namespace
}  // namespace tz::quarn::testing
