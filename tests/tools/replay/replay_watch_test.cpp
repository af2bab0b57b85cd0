// Watching a replay as the window does, without a window: display frames of 1/60 s at a
// speed, pause, a step while paused and the start again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "replay/replay_watch.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

std::string recordedText(const std::string& dir, const std::string& script) {
    const std::string replay = dir + "/session.replay";
    const RunResult r = runMergeSquad("headless --data-dir '" + dir + "/data' --record '" + replay + "'", script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(replay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Display frames of a 60 Hz screen, with the overlay, until the replay ends (or a bound,
// for a fault). The overlay is put up after each frame, as the window does: it changes no
// digest.
void watchToTheEnd(tools::ReplayWatch& watch) {
    for (int frame = 0; frame < 100000 && !watch.ended(); ++frame) {
        watch.advance(1.0 / 60.0);
        watch.showOverlay();
    }
}

TEST(ReplayWatch, AtFourTimesItReachesTheDigestsOfReplayAndPauseAndStepMoveOneStep) {
    const std::string dir = freshDirectory("replay-watch");
    const std::string text =
        recordedText(dir, "step 0.1\ntap buy\ntap buy\ndrag 1 0\ntap start\nuntil end 120\nquit\n");
    const RunResult played = runMergeSquad("replay -", text);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    const auto summary = nlohmann::json::parse(played.lines.back());

    tools::ReplayWatch watch(text, 4.0);
    ASSERT_TRUE(watch.ok()) << watch.error();
    EXPECT_EQ(watch.advance(1.0 / 60.0), 4) << "4x runs four steps a display frame";
    watch.togglePause();
    const std::int64_t at = watch.step();
    EXPECT_EQ(watch.advance(1.0), 0) << "paused, display time moves nothing";
    watch.stepOnce();
    EXPECT_EQ(watch.step(), at + 1);
    watch.stepOnce();
    EXPECT_EQ(watch.step(), at + 2);
    EXPECT_NE(watch.status().find("paused"), std::string::npos) << watch.status();
    watch.togglePause();
    watchToTheEnd(watch);
    EXPECT_EQ(watch.player().error(), "");
    ASSERT_EQ(watch.player().verdicts().size(), summary.value("expects", 0u));
    for (const tools::ExpectVerdict& v : watch.player().verdicts()) EXPECT_TRUE(v.match) << "line " << v.line;
    EXPECT_NE(watch.status().find("match, "), std::string::npos) << watch.status();

    // From the start again: a fresh game that plays to the same end.
    const std::int64_t end = watch.step();
    watch.restart();
    EXPECT_LT(watch.step(), end);
    EXPECT_FALSE(watch.ended());
    watchToTheEnd(watch);
    EXPECT_EQ(watch.step(), end);
    EXPECT_EQ(watch.player().firstMismatch(), nullptr);
}

TEST(ReplayWatch, SpeedsGoByTwiceFromAQuarterToEightAndAMismatchSaysWhere) {
    tools::ReplayWatch watch("# merge-squad replay 1\n# version 1\n# seed 1\nreload\nstep 0.5\nexpect 0\n", 1.0);
    ASSERT_TRUE(watch.ok()) << watch.error();
    for (int i = 0; i < 10; ++i) watch.faster();
    EXPECT_EQ(watch.speed(), 8.0);
    for (int i = 0; i < 10; ++i) watch.slower();
    EXPECT_EQ(watch.speed(), 0.25);
    // A quarter: one step every fourth display frame.
    int steps = 0;
    for (int i = 0; i < 8; ++i) steps += watch.advance(1.0 / 60.0);
    EXPECT_EQ(steps, 2);
    watchToTheEnd(watch);
    EXPECT_NE(watch.status().find("mismatch at line 6"), std::string::npos) << watch.status();

    tools::ReplayWatch broken("not a replay\n");
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error(), "");
}

}  // namespace
}  // namespace tz::quarn::testing
