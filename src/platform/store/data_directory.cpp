/*
 * Picks the default data folder from the environment alone, without creating it or checking that
 * it exists.
 */
#include "platform/store/data_directory.hpp"

#include <cstdlib>

namespace tz::quarn::platform {

namespace {

constexpr const char* kAppFolder = "merge-squad";

// Turns "/data//" into "/data", so joining adds a single separator; the size test keeps a lone "/"
// from becoming empty.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withoutTrailingSlashes(xdg) + "/" + kAppFolder;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return withoutTrailingSlashes(home) + "/.local/share/" + kAppFolder;
    return "";
}

}  // namespace tz::quarn::platform
