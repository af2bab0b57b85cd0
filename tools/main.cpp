// merge-squad: the game's one binary. Sub-commands choose the host.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "play";
    std::fprintf(stderr, "merge-squad: mode '%s' is not available yet\n", mode.c_str());
    return 2;
}
