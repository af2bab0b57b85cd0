// The page's recorder keeps only its last levels, and what it keeps still replays: the save
// of the first kept level opens the text, its digests match.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "driver/driver.hpp"
#include "replay/replay_main.hpp"
#include "replay/replay_recorder.hpp"
#include "support/run_binary.hpp"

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

}  // namespace
}  // namespace tz::quarn::testing
