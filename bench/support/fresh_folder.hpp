#pragma once
// Empty folders for the benchmarks that play on a real data folder, one per process.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tz::quarn::bench {

// `root`/`name`-PID, emptied.
inline std::filesystem::path freshFolder(const std::filesystem::path& root, const std::string& name) {
    std::filesystem::path dir = root / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A folder on the disk: $TMPDIR, else /tmp.
inline std::filesystem::path diskTemp() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

}  // namespace tz::quarn::bench
