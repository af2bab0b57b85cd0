// merge-squad: the game's one binary. The sub-command chooses the host.
#include <cstdio>
#include <string>
#include <vector>

#include "bot/bot_main.hpp"
#include "driver/headless_main.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string mode = args.empty() ? "play" : args.front();
    std::vector<std::string> rest(args.empty() ? args.begin() : args.begin() + 1, args.end());
    if (mode == "headless") return tz::quarn::tools::headlessMain(rest);
    if (mode == "bot") return tz::quarn::tools::bot::botMain(rest);
    std::fprintf(stderr, "usage: merge-squad [play | headless [--data-dir DIR] [--seed N] [--script FILE] | bot --levels N [--data-dir DIR] [--seed S]]\n");
    return 2;
}
