// How a run keeps moving, measured in the real scene: the watch's figures on a track whose
// timing is known, and the pacing and the difficulty of every shipped template.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/level_verdict.hpp"
#include "level/pacing_columns.hpp"
#include "level/run_pacing.hpp"

namespace tz::quarn::testing {
namespace {

game::LevelTemplate parsed(const std::string& text) {
    std::string refusal;
    auto level = game::parseLevelTemplate(text, refusal);
    EXPECT_TRUE(level) << refusal;
    return level ? *level : game::LevelTemplate{};
}

// One level-1 unit runs down lane x = -2 at 1/0.6 units a second: it takes a coin at
// z = 10 after about 6.8 s and reaches the finish at z = 30 about 12 s later. The enemy of
// another lane is never met and so is no event of this run.
TEST(RunPacing, TheWatchTimesTheFirstCoinTheLongestStretchAndTheFinishFromTheStart) {
    const game::LevelTemplate level = parsed(R"({
      "hazards": [{"kind": "enemy", "level": 1, "position": [2, 0, 5]}],
      "pickups": [{"position": [-2, 0.5, 10]}],
      "level_end": {
        "finish_line": {"position": [0, 0, 30], "size": [6, 2, 0.5]},
        "rows": [{"slots": [[-2, 0, 33]]}],
        "celebration": {"position": [0, 0, 31.5], "size": [6, 2, 0.5]}
      }})");
    const tools::level::LevelVerdict v = tools::level::judgeTemplate(level, game::Balance{}, 1);
    ASSERT_TRUE(v.smallest);
    const tools::level::RunPacing& p = v.smallest->pacing;
    ASSERT_TRUE(p.started);
    EXPECT_NEAR(p.firstEvent, (10 + 1.5) * 0.6, 0.5);
    EXPECT_NEAR(p.finish, (30 + 1.5) * 0.6, 0.5);
    EXPECT_DOUBLE_EQ(p.longestGap, p.finish - p.firstEvent);
    EXPECT_FALSE(p.keepsPace()) << "the coin comes later than 3 s";
    EXPECT_LT(p.finish, v.smallest->runSeconds) << "the panel opens 2 s after the finish";

    // Without the coin nothing happens before the finish: no first event, and the whole run
    // is one stretch.
    game::LevelTemplate empty = level;
    empty.pickups.clear();
    const tools::level::LevelVerdict bare = tools::level::judgeTemplate(empty, game::Balance{}, 1);
    ASSERT_TRUE(bare.smallest);
    EXPECT_LT(bare.smallest->pacing.firstEvent, 0);
    EXPECT_DOUBLE_EQ(bare.smallest->pacing.longestGap, bare.smallest->pacing.finish);
    const nlohmann::json j = tools::level::pacingJson(bare.smallest->pacing);
    EXPECT_TRUE(j["first_event"].is_null());
    EXPECT_FALSE(j["keeps_pace"]);
    EXPECT_EQ(tools::level::pacingCells(&bare.smallest->pacing).substr(0, 7), "     -!") << "a missing figure is marked";
}

// Every shipped template keeps the three rules with the smallest squad that wins it, and
// that squad stays within a factor of two of the curve the templates were tuned to, never
// smaller than the template's before it.
TEST(ShippedTemplates, EveryRunKeepsMovingAndTheCurveKeepsItsShape) {
    const int tuned[] = {1, 1, 2, 3, 3, 5, 5, 9, 9, 9, 17, 17, 17, 33, 33, 33};
    std::vector<std::string> files;
    for (int i = 1; i <= 16; ++i) {
        files.push_back(std::string(MS_SOURCE_DIR) + "/content/Levels/Level_" + (i < 10 ? "0" : "") +
                        std::to_string(i) + ".json");
    }
    const auto verdicts = tools::level::judgeFiles(files, game::Balance{}, 1, std::thread::hardware_concurrency());
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        const tools::level::LevelVerdict& v = verdicts[i];
        ASSERT_TRUE(v.passes()) << v.file << " " << v.refusal;
        const tools::level::RunPacing& p = v.smallest->pacing;
        EXPECT_TRUE(p.keepsPace()) << v.file << ": first event " << p.firstEvent << " s, longest gap " << p.longestGap
                                   << " s, finish " << p.finish << " s";
        EXPECT_GE(v.smallest->bought * 2, tuned[i]) << v.file;
        EXPECT_LE(v.smallest->bought, tuned[i] * 2) << v.file;
        EXPECT_GE(v.smallest->bought, previous) << v.file << " is easier than the template before it";
        previous = v.smallest->bought;
    }
}

}  // namespace
}  // namespace tz::quarn::testing
