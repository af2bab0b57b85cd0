// The page's recorder keeps only its last levels, and what it keeps still replays: the save
// of the first kept level opens the text, its digests match.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "driver/driver.hpp"
#include "replay/replay_main.hpp"
#include "driver/replay_recorder.hpp"
#include "driver/replay_screen.hpp"
#include "support/run_binary.hpp"

#include <nlohmann/json.hpp>

namespace tz::quarn::testing {
namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ReplayRecorder, KeepsTheLastLevelsAndWhatItKeepsReplays) {
    platform::AppRunner app(game::gameApp(), platform::HostConfig{});
    tools::ReplayRecorder recorder(app, std::size_t{2});
    app.start();
    tools::Driver driver(app);
    driver.setRecorder(&recorder);
    std::string answer;
    for (const char* line : {"step 0.5", "tap buy", "set TotalMoney 700", "reload", "step 0.5", "tap buy", "tap buy",
                             "set Level 4", "reload", "step 1", "drag 1 0", "step 0.5"}) {
        driver.runLine(line, answer);
    }
    const std::string text = recorder.text();
    EXPECT_EQ(count(text, "\nreload\n"), 2) << "the header's reload and the last level's:\n" << text;
    EXPECT_NE(text.find("\nset TotalMoney 700\n"), std::string::npos) << "the second level's save opens it";
    EXPECT_EQ(text.find("set Level 4"), text.rfind("set Level 4")) << "said once, where it was done";
    EXPECT_EQ(count(text, "\nexpect "), 3) << "two level starts and the state now";

    const std::string file = freshDirectory("trimmed") + "/page.replay";
    std::ofstream(file) << text;
    std::ostringstream out, err;
    EXPECT_EQ(tools::runReplay(file, out, err), 0) << text << out.str() << err.str();
}

// The page's recorder names the content only when a replay is asked for (the page's
// content cannot change): the text is the one a recorder naming it at once writes.
TEST(ReplayRecorder, NamesTheSameContentWhenItNamesItLate) {
    std::string texts[2];
    for (bool contentFixed : {false, true}) {
        platform::AppRunner app(game::gameApp(), platform::HostConfig{});
        tools::ReplayRecorder recorder(app, std::size_t{2}, contentFixed);
        app.start();
        tools::Driver driver(app);
        driver.setRecorder(&recorder);
        std::string answer;
        for (const char* line : {"step 0.5", "tap buy", "step 0.5"}) driver.runLine(line, answer);
        texts[contentFixed ? 1 : 0] = recorder.text();
    }
    EXPECT_EQ(texts[1], texts[0]);
    const std::size_t content = texts[1].find("\n# content ");
    ASSERT_NE(content, std::string::npos) << texts[1];
    EXPECT_NE(texts[1].at(content + 11), '\n') << "the content is named";
}

// The controls stand where the screen's ratio and insets put them, so a recording made on a
// notched phone replays its raw taps onto the same controls only on that screen: the header
// carries it, and so does a change in the middle (the phone turned, the insets changed).
TEST(ReplayRecorder, CarriesThePixelRatioAndTheSafeInsets) {
    platform::HostConfig host;
    host.screenWidth = 1170;
    host.screenHeight = 2532;
    host.screenPixelRatio = 3.0f;
    platform::AppRunner app(game::gameApp(), host);
    app.setSafeInsets({132.0f, 0.0f, 132.0f, 63.0f});
    tools::ReplayRecorder recorder(app, std::size_t{2});
    app.start();
    tools::Driver driver(app);
    driver.setRecorder(&recorder);
    std::string answer;
    driver.runLine("step 0.5", answer);
    app.setSafeInsets({0.0f, 141.0f, 0.0f, 102.0f});
    driver.runLine("step 0.1", answer);
    // The gear by a finger on the glass; the panel it opens stays open to the last digest.
    driver.runLine("state", answer);
    const auto rect = nlohmann::json::parse(answer)["buttons"]["settings"]["rect"];
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2, y = rect[1].get<float>() + rect[3].get<float>() / 2;
    for (const std::string& line : {"touch " + std::to_string(x) + " " + std::to_string(y), std::string("release"),
                                   std::string("step 0.5"), std::string("state")}) {
        driver.runLine(line, answer);
    }
    ASSERT_NE(answer.find(R"("settings":true)"), std::string::npos) << answer;
    const std::string text = recorder.text();
    EXPECT_NE(text.find("\n# screen 1170x2532 ratio 3 insets 132 0 132 63\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n# screen 1170x2532 ratio 3 insets 0 141 0 102\n"), std::string::npos) << text;

    const std::string file = freshDirectory("notched") + "/phone.replay";
    std::ofstream(file) << text;
    std::ostringstream out, err;
    EXPECT_EQ(tools::runReplay(file, out, err), 0) << text << out.str() << err.str();
}

TEST(ReplayScreen, ReadsWhatItWritesAndRefusesWhatNoScreenIs) {
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {"720x1280", true},  // a recording from before the ratio and insets were written
        {"720x1280 ratio 2", true},
        {"1170x2532 ratio 3 insets 0 141 0 102", true},
        {"1080x1920 ratio 2.625 insets 0.5 0 0.5 0", true},
        {"720x1280 ratio 0", false},
        {"720x1280 ratio nan", false},
        {"720x1280 ratio 2 insets 0 0 0", false},
        {"720x1280 ratio 2 insets 0 0 0 -1", false},
        {"720x1280 ratio 2 insets 0 1281 0 0", false},
        {"720x1280 ratio 2 insets 0 0 0 0 0", false},
        {"720x1280 scale 2", false},
    };
    for (const Case& c : cases) {
        const auto screen = tools::parseReplayScreen(c.text);
        ASSERT_EQ(screen.has_value(), c.reads) << c.text;
        if (!screen) continue;
        const auto again = tools::parseReplayScreen(tools::formatReplayScreen(*screen));
        ASSERT_TRUE(again) << tools::formatReplayScreen(*screen);
        EXPECT_EQ(*again, *screen) << c.text;
    }
    EXPECT_EQ(tools::parseReplayScreen("720x1280")->pixelRatio, platform::Screen::kDefaultPixelRatio);
}

}  // namespace
}  // namespace tz::quarn::testing
