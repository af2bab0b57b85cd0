// Watching a replay plays it in pieces: at any speed (so many frames a display frame), one
// frame at a time while paused, or as a strip of pictures; each way reaches the digests
// that `replay` reaches.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/driver.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "replay/replay_file.hpp"
#include "replay/replay_player.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

// A first level played by hand through the driver, written down as a replay.
std::string recordedSession(const std::string& dir, const std::string& script) {
    const std::string replay = dir + "/session.replay";
    const RunResult r = runMergeSquad("headless --data-dir '" + dir + "/data' --record '" + replay + "'", script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return replay;
}

struct Watched {
    std::vector<tools::ExpectVerdict> verdicts;
    std::int64_t frames = 0;
    std::string error;
};

// The replay played `framesAPiece` frames at a time, as a window at that many steps a
// display frame would; `everyPiece` sees the frame after each piece.
Watched watch(const std::string& file, std::int64_t framesAPiece, const std::function<void(std::int64_t)>& everyPiece = {}) {
    std::ifstream in(file, std::ios::binary);
    tools::ReplayReader reader(in);
    EXPECT_TRUE(reader.readHeader()) << reader.error();
    platform::HostConfig host;
    host.seed = reader.header().seed;
    tools::Driver driver(host);
    tools::ReplayPlayer player(driver, reader);
    while (player.play(framesAPiece) != tools::ReplayPlayer::Played::End) {
        if (everyPiece) everyPiece(player.frame());
    }
    return {player.verdicts(), player.frame(), player.error()};
}

TEST(ReplayPlayer, WatchedAtAnySpeedItReachesTheDigestsOfReplay) {
    const std::string dir = freshDirectory("watch-speed");
    const std::string replay =
        recordedSession(dir, "step 0.1\ntap buy\ntap buy\ndrag 1 0\ntouch 190 135\nrelease\ntap start\nuntil end 120\nquit\n");
    const RunResult played = runMergeSquad("replay '" + replay + "'", "");
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    std::vector<bool> matches;
    for (std::size_t i = 0; i + 1 < played.lines.size(); ++i) {
        matches.push_back(nlohmann::json::parse(played.lines[i]).value("match", false));
    }
    // 4 steps a display frame: 4x on a 60 Hz screen; one: a frame at a time.
    for (std::int64_t speed : {4, 1, 7}) {
        const Watched w = watch(replay, speed);
        EXPECT_EQ(w.error, "") << speed;
        ASSERT_EQ(w.verdicts.size(), matches.size()) << speed;
        for (std::size_t i = 0; i < matches.size(); ++i) EXPECT_TRUE(w.verdicts[i].match) << speed << " expect " << i;
    }
}

TEST(ReplayPlayer, AStepWhilePausedAdvancesExactlyOneFrame) {
    const std::string dir = freshDirectory("watch-step");
    const std::string replay = recordedSession(dir, "step 0.5\ntouch 190 135\nrelease\nstep 1\nquit\n");
    std::vector<std::int64_t> frames;
    const Watched w = watch(replay, 1, [&](std::int64_t frame) { frames.push_back(frame); });
    ASSERT_GT(frames.size(), 60u);
    // Every piece of one frame moved the game by one frame: expects and finger events alike.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LE(frames[i] - frames[i - 1], 1) << "piece " << i;
    EXPECT_EQ(w.error, "");
    for (const tools::ExpectVerdict& v : w.verdicts) EXPECT_TRUE(v.match) << "line " << v.line;
}

TEST(ReplayPictures, AShortRecordingGivesAPictureEveryHalfSecondAndAtEachExpect) {
    std::string why;
    if (!platform::offscreenAvailable(why)) GTEST_SKIP() << why;
    const std::string dir = freshDirectory("strip");
    // 1.3 s of game after the launch's frames, a level start's expect and the closing one.
    const std::string replay = recordedSession(dir, "step 1\nstep 0.3\nquit\n");
    const RunResult r = runMergeSquad("replay '" + replay + "' --pictures '" + dir + "/strip' --screen 90x160", "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.lines.back());
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/strip")) files.insert(entry.path().filename().string());
    // The start (frame 0, where the opening expect is checked too), every 30 frames, the end.
    const std::int64_t end = watch(replay, 1 << 20).frames;
    std::set<std::string> expected = {"index.html"};
    auto name = [](std::int64_t frame) {
        char text[32];
        std::snprintf(text, sizeof text, "step-%08lld.png", static_cast<long long>(frame));
        return std::string(text);
    };
    for (std::int64_t frame = 0; frame <= end; frame += 30) expected.insert(name(frame));
    expected.insert(name(end));
    EXPECT_EQ(files, expected);
    EXPECT_EQ(summary.value("pictures", 0u), expected.size() - 1);
    std::ifstream page(dir + "/strip/index.html");
    std::stringstream html;
    html << page.rdbuf();
    EXPECT_NE(html.str().find("step " + std::to_string(end) + " &middot;"), std::string::npos);
    EXPECT_NE(html.str().find("expect (line"), std::string::npos);
    for (const char* fetching : {"<script", "<link", "url(", "@import", "http:", "https:", "//"}) {
        EXPECT_EQ(html.str().find(fetching), std::string::npos) << fetching << ": the page needs nothing from elsewhere";
    }

    // A mismatch says where, in the strip as in the summary.
    std::ifstream in(replay);
    std::stringstream text;
    text << in.rdbuf();
    std::string changed = text.str();
    const std::size_t last = changed.rfind("expect ") + 7;
    changed[last] = changed[last] == '0' ? '1' : '0';
    std::ofstream(dir + "/changed.replay") << changed;
    const RunResult bad = runMergeSquad("replay '" + dir + "/changed.replay' --pictures '" + dir + "/bad' --screen 90x160", "");
    EXPECT_EQ(bad.exitCode, 1);
    std::ifstream badPage(dir + "/bad/index.html");
    std::stringstream badHtml;
    badHtml << badPage.rdbuf();
    EXPECT_NE(badHtml.str().find("First mismatch at <a href=\"#step-" + std::to_string(end) + "\">"), std::string::npos)
        << badHtml.str().substr(0, 2000);
}

}  // namespace
}  // namespace tz::quarn::testing
