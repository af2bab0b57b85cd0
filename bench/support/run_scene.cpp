#include "run_scene.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/asset_folder.hpp"

namespace tz::quarn::bench {

namespace {

namespace fs = std::filesystem;

std::string run(tools::Driver& driver, const std::string& line) {
    std::string answer;
    driver.runLine(line, answer);
    return answer;
}

// A copy of the asset folder whose template `kTemplate` has every enemy `factor` times:
// the copies stand behind the original in its lane, a little over a body length apart.
std::string crowdedAssets(int factor) {
    const fs::path from = platform::assetFolder();
    const fs::path to = fs::temp_directory_path() / ("ms-bench-assets-" + std::to_string(::getpid()));
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    const fs::path level = to / "Levels" / ("Level_" + std::to_string(RunScene::kLevel) + ".json");
    std::ifstream in(level);
    tools::Json doc = tools::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("hazards")) return to.string();
    tools::Json hazards = tools::Json::array();
    for (const auto& h : doc["hazards"]) {
        hazards.push_back(h);
        if (h.value("kind", "") != "enemy") continue;
        for (int k = 1; k < factor; ++k) {
            tools::Json copy = h;
            copy["position"][2] = h["position"][2].get<double>() + 1.3 * k;
            hazards.push_back(copy);
        }
    }
    doc["hazards"] = hazards;
    std::ofstream(level) << doc.dump(1);
    return to.string();
}

}  // namespace

RunScene::RunScene(int width, int height, int enemyFactor) {
    if (enemyFactor > 1) {
        previousAssets_ = platform::assetFolder();
        assets_ = crowdedAssets(enemyFactor);
        platform::setAssetFolder(assets_);
    }
    driver_ = std::make_unique<tools::Driver>(platform::HostConfig{"", 1});
    resize(width, height);
    tools::Driver& d = *driver_;
    run(d, "set Tutorial 3");
    run(d, "set FirstStart 1");
    run(d, "set GridLevel 3");
    run(d, "set Level " + std::to_string(kLevel));
    for (int slot = 0; slot < 15; ++slot) run(d, "set PlayerLevel" + std::to_string(slot) + " " + std::to_string(5 + slot % 5));
    run(d, "reload");
    run(d, "step 0.5");
    run(d, "tap start");
    // Eight seconds in: the squad is well down the track, every hazard still ahead.
    run(d, "step 8");
    const tools::Json state = tools::Json::parse(run(d, "state"), nullptr, false);
    if (state.is_discarded()) {
        problem_ = "the driver's state could not be read";
    } else if (state["squad"].size() != 15) {
        problem_ = "the board did not restore 15 units";
    } else if (state["level_template"].get<int>() != kTemplate) {
        problem_ = "level " + std::to_string(kLevel) + " did not place template " + std::to_string(kTemplate);
    }
    // The level is built: later reads (the font of a renderer started anew) go to the real folder.
    if (!assets_.empty()) {
        platform::setAssetFolder(previousAssets_);
        std::error_code ignored;
        fs::remove_all(assets_, ignored);
    }
}

RunScene::~RunScene() = default;

bool RunScene::ok(std::string& why) const {
    why = problem_;
    return problem_.empty();
}

void RunScene::resize(int width, int height) {
    engine().screen().width = width;
    engine().screen().height = height;
}

}  // namespace tz::quarn::bench
