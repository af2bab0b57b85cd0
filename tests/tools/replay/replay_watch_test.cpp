// Watching a replay as the window and the page do, without either: display frames of 1/60 s
// at a speed, pause, a step while paused and the start again, on a temporary data folder
// (the window's) and on a save in memory (the page's).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "replay/replay_file.hpp"
#include "replay/replay_watch.hpp"
#include "replay/temporary_folder.hpp"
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

    tools::ReplayWatch watch(text, 4.0, [] { return tools::makeTemporaryFolder("merge-squad-watch"); });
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

    // The page's watch keeps the save in memory and reaches the same digests.
    tools::ReplayWatch inMemory(text, 8.0);
    ASSERT_TRUE(inMemory.ok()) << inMemory.error();
    watchToTheEnd(inMemory);
    EXPECT_EQ(inMemory.player().error(), "");
    EXPECT_EQ(inMemory.player().verdicts().size(), watch.player().verdicts().size());
    EXPECT_EQ(inMemory.player().firstMismatch(), nullptr);
    EXPECT_EQ(inMemory.step(), end);
}

// The page reads a replay from its text in memory, the window from a stream: the same text
// gives the same outline or the same refusal either way.
TEST(ReplayWatch, AReplayInMemoryReadsAsTheSameFromAStream) {
    const std::string head = "# merge-squad replay 1\n# version 1\n# seed 3\n";
    const std::string tooLong(70 * 1024, 's');
    const std::vector<std::string> texts = {
        head + "reload\nstep 0.5\nexpect 0",                  // no end on the last line
        head + "reload\r\nstep 0.5\r\n\r\nexpect 0\r\n",    // CRLF and an empty line
        head + "# screen 390x844 ratio 3 insets 0 0 0 0\nexpect 1\nstep 2\nexpect 2\n",
        "",                                                  // empty
        head + "step 0.5\n",                                 // checks nothing
        head + "jump\nexpect 0\n",                          // a refused line
        head + tooLong + "\nexpect 0\n",                    // a line over the limit
    };
    for (const std::string& text : texts) {
        std::istringstream in(text);
        std::string fromStream, fromText;
        const auto a = tools::outlineReplay(in, fromStream);
        const auto b = tools::outlineReplay(std::string_view(text), fromText);
        EXPECT_EQ(fromStream, fromText) << text.substr(0, 80);
        ASSERT_EQ(a.has_value(), b.has_value()) << text.substr(0, 80);
        if (!a) continue;
        EXPECT_EQ(a->expects, b->expects);
        EXPECT_EQ(a->gameSeconds, b->gameSeconds);
        EXPECT_EQ(a->header.seed, b->header.seed);
        EXPECT_EQ(a->header.screen.width, b->header.screen.width);
    }
}

TEST(ReplayWatch, AFolderThatCannotBeMadeIsSaidAndAStartAgainWithoutOneKeepsTheGameShown) {
    const std::string text = "# merge-squad replay 1\n# version 1\n# seed 1\nreload\nstep 0.5\nexpect 0\n";
    tools::ReplayWatch none(text, 1.0, [] { return std::make_shared<const std::string>(); });
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.error().find("data folder"), std::string::npos) << none.error();

    int made = 0;
    tools::ReplayWatch once(text, 1.0, [&made]() -> tools::ReplayWatch::DataFolder {
        if (made++ > 0) return nullptr;
        return tools::makeTemporaryFolder("merge-squad-watch");
    });
    ASSERT_TRUE(once.ok()) << once.error();
    once.advance(0.1);
    const std::int64_t at = once.step();
    once.restart();
    EXPECT_EQ(once.step(), at) << "the game shown stays when no fresh folder comes";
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
