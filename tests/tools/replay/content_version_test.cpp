// A replay names the content it was recorded on (the level templates and the balance), so
// that one made for other content says so when it no longer matches, and one recorded
// before replays named their content is still read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_app.hpp"
#include "driver/driver.hpp"
#include "platform/net/asset_folder.hpp"
#include "driver/content_version.hpp"
#include "replay/replay_main.hpp"
#include "driver/replay_recorder.hpp"
#include "support/run_binary.hpp"

namespace tz::quarn::testing {
namespace {

namespace fs = std::filesystem;

struct ReplayVerdict {
    int code = 0;
    nlohmann::json summary;
    std::string err;
};

ReplayVerdict playReplay(const std::string& file) {
    std::ostringstream out, err;
    ReplayVerdict p;
    p.code = tools::runReplay(file, out, err);
    const std::string text = out.str();
    const std::size_t last = text.rfind('\n', text.size() - 2);
    p.summary = nlohmann::json::parse(text.substr(last == std::string::npos ? 0 : last + 1));
    p.err = err.str();
    return p;
}

// The shipped content with level 1 laid out as before it was re-laid: everything on its
// track twelve units further on.
class OtherContent : public ::testing::Test {
protected:
    OtherContent() : shipped_(platform::assetFolder()), folder_(freshDirectory("other_content")) {
        fs::copy(fs::path(shipped_) / "Levels", fs::path(folder_) / "Levels", fs::copy_options::recursive);
        fs::copy_file(fs::path(shipped_) / "balance.json", fs::path(folder_) / "balance.json");
        const fs::path first = fs::path(folder_) / "Levels" / "Level_01.json";
        nlohmann::json level = nlohmann::json::parse(std::ifstream(first));
        for (const char* list : {"hazards", "pickups"}) {
            for (auto& piece : level[list]) piece["position"][2] = piece["position"][2].get<double>() + 12;
        }
        std::ofstream(first) << level.dump(2);
    }
    ~OtherContent() override { platform::setAssetFolder(shipped_); }

    // A first level played to its end on the other content.
    std::string recordOnOtherContent() {
        platform::setAssetFolder(folder_);
        platform::AppRunner app(game::gameApp(), platform::HostConfig{});
        tools::ReplayRecorder recorder(app, std::size_t{0});
        app.start();
        tools::Driver driver(app);
        driver.setRecorder(&recorder);
        std::string answer;
        for (const char* line : {"step 0.5", "tap buy", "drag 1 0", "tap start", "until end 60", "step 0.5"}) {
            driver.runLine(line, answer);
        }
        other_ = tools::contentVersion();
        const std::string text = recorder.text();
        platform::setAssetFolder(shipped_);
        return text;
    }

    std::string shipped_;
    std::string folder_;
    std::string other_;
};

TEST_F(OtherContent, AReplayMadeForOtherContentSaysSoAndAnOlderOneIsStillRead) {
    const std::string text = recordOnOtherContent();
    const std::string shipped = tools::contentVersion();
    ASSERT_NE(other_, shipped) << "an edited template is other content";
    EXPECT_NE(text.find("\n# content " + other_ + "\n"), std::string::npos) << text;

    const std::string file = folder_ + "/other.replay";
    std::ofstream(file) << text;
    const ReplayVerdict there = playReplay(file);
    EXPECT_EQ(there.code, 1) << "the run went otherwise on the shipped templates";
    EXPECT_EQ(there.summary["replay"], "mismatch");
    EXPECT_EQ(there.summary["content"], other_);
    EXPECT_EQ(there.summary["game_content"], shipped);
    EXPECT_NE(there.err.find("made for other content (content " + other_ + "), played on content " + shipped),
              std::string::npos)
        << there.err;

    // Recorded before replays named their content: read as always, and said.
    std::string older = text;
    older.erase(older.find("# content "), older.find('\n', older.find("# content ")) + 1 - older.find("# content "));
    std::ofstream(folder_ + "/older.replay") << older;
    const ReplayVerdict old = playReplay(folder_ + "/older.replay");
    EXPECT_EQ(old.summary["replay"], "mismatch");
    EXPECT_TRUE(old.summary["content"].is_null());
    EXPECT_EQ(old.summary["game_content"], shipped);
    EXPECT_NE(old.err.find("made for other content (recorded before replays named their content)"), std::string::npos)
        << old.err;

    // On the content it was made for, it matches and says nothing of content.
    platform::setAssetFolder(folder_);
    const ReplayVerdict home = playReplay(file);
    EXPECT_EQ(home.code, 0) << home.err;
    EXPECT_EQ(home.summary["replay"], "match");
    EXPECT_FALSE(home.summary.contains("game_content"));
    EXPECT_EQ(home.err.find("content"), std::string::npos) << home.err;
}

}  // namespace
}  // namespace tz::quarn::testing
