// merge-squad: the game's one binary. The sub-command chooses the host.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "bot/bot_main.hpp"
#include "demo/headless_demo.hpp"
#include "driver/headless_main.hpp"
#include "level/level_main.hpp"
#include "app/game_scene.hpp"
#include "platform/app/desktop/desktop_host.hpp"
#include "platform/store/data_directory.hpp"

namespace {

int play() {
    tz::quarn::platform::DesktopConfig config;
    config.host.dataDir = tz::quarn::platform::defaultDataDirectory();
    config.host.expectsSaving = true;
    config.scenePath = tz::quarn::game::kGameScenePath;
    config.registerScenes = tz::quarn::game::registerGameScene;
    int code = tz::quarn::platform::runDesktop(config, std::cerr);
    if (code != 1) return code;
    // No display: show what a first level looks like, played headless.
    std::cerr << "\nHere is a short headless game instead:\n\n";
    return tz::quarn::tools::runHeadlessDemo(std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string mode = args.empty() ? "play" : args.front();
    std::vector<std::string> rest(args.empty() ? args.begin() : args.begin() + 1, args.end());
    if (mode == "play") return play();
    if (mode == "headless") return tz::quarn::tools::headlessMain(rest);
    if (mode == "bot") return tz::quarn::tools::bot::botMain(rest);
    if (mode == "demo") return tz::quarn::tools::runHeadlessDemo(std::cout);
    if (mode == "level") return tz::quarn::tools::level::levelMain(rest);
    std::fprintf(stderr,
                 "usage: merge-squad [play | demo | headless [--data-dir DIR] [--seed N] [--script FILE] [--screen WxH] |\n"
                 "                   bot --levels N [--data-dir DIR] [--seed S] [--report DIR] |\n"
                 "                   level check [--json] [--level N] [--balance FILE] FILE... |\n"
                 "                   level map FILE --png OUT [--size WxH] [--level N] [--balance FILE]]\n");
    return 2;
}
