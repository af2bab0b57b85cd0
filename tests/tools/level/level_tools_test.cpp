// The level designer's tools: the verdict of a template, its map, and the page of a bot
// session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/report_page.hpp"
#include "game/level/hazard_builders.hpp"
#include "game/level/level_content.hpp"
#include "level/level_map.hpp"
#include "level/level_verdict.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

// One wall of level 3 across the track (health 8, damage 4), a pickup of 100 and a row of
// two stop slots. A level-1 unit (health 10, damage 3) needs three bumps and takes 4 at
// each, so it falls on the third as the wall breaks; a level-2 unit (health 14, damage 5)
// breaks it in two bumps and keeps 6. So the smallest winning squad is 2 bought units
// merged into one of level 2. A perfect run earns 20 + 100 + 2 × 30 = 180.
const char* kWallLevel = R"({
  "track_length": 40,
  "hazards": [{"kind": "wall", "level": 3, "position": [0, 0, 15]}],
  "pickups": [{"position": [2, 0.5, 8], "value": 100}],
  "level_end": {
    "finish_line": {"position": [0, 0, 30], "size": [6, 2, 0.5]},
    "rows": [{"slots": [[-2, 0, 33], [-2, 0, 35]]}],
    "celebration": {"position": [0, 0, 31.5], "size": [6, 2, 0.5]}
  }
})";

std::string writeFile(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(LevelCheck, TheVerdictOfATemplateWhoseSmallestSquadIsKnownByHand) {
    std::string refusal;
    const std::string folder = freshDirectory("level_check_verdict");
    auto level = tools::level::readTemplateFile(writeFile(folder, "wall.json", kWallLevel), refusal);
    ASSERT_TRUE(level) << refusal;
    const tools::level::LevelVerdict v = tools::level::judgeTemplate(*level, game::Balance{}, 1);
    ASSERT_TRUE(v.smallest);
    EXPECT_EQ(v.smallest->bought, 2);
    EXPECT_EQ(v.smallest->levels, std::vector<int>{2});
    // The wall and the first stop slot; the pickup lies in lane x = 2, not the unit's.
    EXPECT_EQ(v.smallest->earned, 20 + 30);
    EXPECT_GT(v.smallest->runSeconds, 15 * 0.6);
    EXPECT_EQ(v.perfectMoney, 180);
    EXPECT_EQ(v.attempts, 2);  // 1 loses, 2 wins
    EXPECT_EQ(v.hazards.at("wall").at(3), 1);
    // Played as level 32, the wall stands two levels higher.
    EXPECT_EQ(tools::level::judgeTemplate(*level, game::Balance{}, 32).hazards.at("wall").at(5), 1);
    // A balance that makes the level-1 unit strong enough wins with one unit.
    game::Balance strong;
    strong.unit.baseDamage = 4;
    EXPECT_EQ(tools::level::judgeTemplate(*level, strong, 1).smallest->bought, 1);
}

TEST(LevelCheck, TheCommandRefusesABadFileWithItsFieldAndSaysSoInItsExitStatus) {
    const std::string folder = freshDirectory("level_check_command");
    const std::string good = writeFile(folder, "good.json", kWallLevel);
    std::string broken = kWallLevel;
    broken.replace(broken.find("\"level\": 3"), 10, "\"level\": 0");
    const std::string bad = writeFile(folder, "bad.json", broken);

    RunResult ok = runMergeSquad("level check " + good, "");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("Checked as level 1"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("1 template checked in"), std::string::npos) << ok.out;

    RunResult both = runMergeSquad("level check --json --level 20 " + good + " " + bad, "");
    EXPECT_EQ(both.exitCode, 1);
    auto j = nlohmann::json::parse(both.out);
    EXPECT_FALSE(j["ok"]);
    EXPECT_EQ(j["level"], 20);
    ASSERT_EQ(j["templates"].size(), 2u);
    EXPECT_TRUE(j["templates"][0]["valid"]);
    EXPECT_EQ(j["templates"][0]["hazards"]["wall"]["4"], 1);
    EXPECT_EQ(j["templates"][1]["refusal"], "hazards[0].level: must be a whole number of 1 or more");

    // A wall no squad the board holds can break: every lane fights it and falls.
    std::string fortress = kWallLevel;
    fortress.replace(fortress.find("\"level\": 3"), 10, "\"level\": 9999");
    RunResult unwon = runMergeSquad("level check " + writeFile(folder, "fortress.json", fortress), "");
    EXPECT_EQ(unwon.exitCode, 1);
    EXPECT_NE(unwon.out.find("unwon"), std::string::npos) << unwon.out;

    EXPECT_EQ(runMergeSquad("level check", "").exitCode, 2);
    EXPECT_EQ(runMergeSquad("level check --level 0 " + good, "").exitCode, 2);
}

// A level seen from above: each hazard's tile lies where its position maps to, in its colour.
TEST(LevelMap, HazardsLieAtTheirPixelsInTheColourOfTheirKind) {
    std::string reason;
    if (!platform::offscreenAvailable(reason)) GTEST_SKIP() << "no offscreen GL here: " << reason;
    std::string refusal;
    auto level = game::parseLevelTemplate(R"({
      "track_length": 40,
      "hazards": [{"kind": "enemy", "level": 2, "position": [-2, 0, 10]},
                  {"kind": "obstacle", "level": 1, "position": [1, 0, 20]},
                  {"kind": "wall", "level": 3, "position": [0, 0, 28]}],
      "level_end": {
        "finish_line": {"position": [0, 0, 32], "size": [6, 2, 0.5]},
        "rows": [{"slots": [[2, 0, 35]]}],
        "celebration": {"position": [0, 0, 33.5], "size": [6, 2, 0.5]}
      }})", refusal);
    ASSERT_TRUE(level) << refusal;
    tools::level::LevelMapper mapper(game::Balance{});
    platform::RgbaPicture picture;
    ASSERT_TRUE(mapper.render(*level, 1, {960, 200}, picture, reason)) << reason;
    auto pixel = [&](platform::Vec2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < picture.width && y < picture.height) << x << "," << y;
        const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
        return platform::Vec3(p[0], p[1], p[2]);
    };
    // Beside the level's badge (0.56 across the lanes, in the middle of the top), on the tile.
    auto onTile = [&](const game::HazardSpec& h) {
        return pixel(mapper.pixelOf(h.position + platform::Vec3(h.size.x * 0.5f - 0.06f, h.size.y + 0.35f, 0.0f)));
    };
    for (const game::HazardSpec& h : level->hazards) {
        const platform::Color c = game::hazardColor(h);
        const platform::Vec3 want(c.r * 255, c.g * 255, c.b * 255);
        const platform::Vec3 got = onTile(h);
        // Lit from above: the tile's own colour, give or take the light.
        EXPECT_LT(glm::length(got / std::max(glm::length(got), 1.0f) - want / glm::length(want)), 0.12f)
            << game::hazardKindName(h.kind) << " drawn as " << got.x << "," << got.y << "," << got.z;
    }
    // The track left and right of the first hazard: plain road, no hazard colour.
    const platform::Vec3 road = pixel(mapper.pixelOf({0.0f, 0.0f, 5.0f}));
    EXPECT_LT(std::max({road.x, road.y, road.z}) - std::min({road.x, road.y, road.z}), 30.0f);
    // Wide pictures run the track left to right with lane x = −2 on top.
    EXPECT_LT(mapper.pixelOf({0, 0, 10}).x, mapper.pixelOf({0, 0, 20}).x);
    EXPECT_LT(mapper.pixelOf({-2, 0, 10}).y, mapper.pixelOf({2, 0, 10}).y);
}

TEST(BotReport, ThePageHoldsOneChartPerMeasureAndNeedsNoNetwork) {
    tools::bot::ReportPage page;
    page.title = "a <session>";
    page.balanceText = "{}";
    for (int level = 1; level <= 3; ++level) {
        tools::bot::ReportLevel l;
        l.level = level;
        l.templateName = "Levels/Level_0" + std::to_string(level) + ".json";
        l.attempts = level;
        l.fails = level - 1;
        l.won = true;
        l.smallestBought = 1 << level;
        l.mapPng = {0x89, 'P', 'N', 'G'};
        page.levels.push_back(l);
    }
    const std::string html = tools::bot::reportHtml(page);
    for (const char* measure : tools::bot::kReportMeasures) {
        const std::string tag = std::string("data-measure=\"") + measure + "\"";
        const std::size_t first = html.find(tag);
        EXPECT_NE(first, std::string::npos) << measure;
        EXPECT_EQ(html.find(tag, first + 1), std::string::npos) << measure << " is charted twice";
    }
    std::size_t charts = 0;
    for (std::size_t at = html.find("<svg "); at != std::string::npos; at = html.find("<svg ", at + 1)) ++charts;
    EXPECT_EQ(charts, std::size(tools::bot::kReportMeasures));
    EXPECT_NE(html.find("a &lt;session&gt;"), std::string::npos);
    // Everything it shows is inside it: pictures as data, no scripts, styles or links to fetch.
    int pictures = 0;
    for (const char* attribute : {"src=", "href="}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
            EXPECT_EQ(html.compare(at + std::strlen(attribute), 23, "\"data:image/png;base64,"), 0)
                << html.substr(at, 60);
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 3);
    for (const char* fetching : {"<script", "<link", "url(", "@import", "http:", "https:", "//"}) {
        EXPECT_EQ(html.find(fetching), std::string::npos) << fetching;
    }
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(tools::bot::base64({'M', 'a', 'n', 'y'}), "TWFueQ==");
}

// The bot's own session makes the page: a row a level, with its map.
TEST(BotReport, TheBotWritesThePageOfItsSession) {
    const std::string dir = freshDirectory("bot_report");
    RunResult run = runMergeSquad("bot --levels 2 --report " + dir, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("report: " + dir + "/index.html"), std::string::npos);
    std::ifstream in(dir + "/index.html");
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("Levels/Level_01.json"), std::string::npos);
    EXPECT_NE(html.find("Levels/Level_02.json"), std::string::npos);
    EXPECT_NE(html.find("&quot;unit_price&quot;: 100"), std::string::npos);
    std::string reason;
    if (platform::offscreenAvailable(reason)) {
        EXPECT_NE(html.find("alt=\"map of level 2\" src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
        // Each row links to a replay of its attempt and to that replay's strip of pictures.
        EXPECT_NE(html.find("<a href=\"level-2/index.html\">pictures</a>"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(dir + "/level-2/index.html"));
    }
    EXPECT_NE(html.find("<a href=\"level-1.replay\">replay</a>"), std::string::npos);
    // Level 2 was loaded by tapping `next`, not by a launch: its replay still matches.
    for (const char* level : {"level-1", "level-2"}) {
        const RunResult played = runMergeSquad("replay '" + dir + "/" + level + ".replay'", "");
        EXPECT_EQ(played.exitCode, 0) << level << "\n" << played.out << played.err;
    }
}

}  // namespace
}  // namespace tz::quarn::testing
