#include "platform/net/asset_folder.hpp"

#include <filesystem>
#include <system_error>

namespace tz::quarn::platform {

namespace fs = std::filesystem;

namespace {

std::string folderBesideBinary() {
    std::error_code ec;
    fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    // Hosts without /proc (the browser) set their folder; until then "assets" in the
    // working folder is the best guess.
    fs::path base = ec ? fs::current_path(ec) : binary.parent_path();
    return (base / "assets").lexically_normal().string();
}

std::string& overriddenFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

const std::string& assetFolder() {
    if (!overriddenFolder().empty()) return overriddenFolder();
    static const std::string beside = folderBesideBinary();
    return beside;
}

void setAssetFolder(std::string path) { overriddenFolder() = std::move(path); }

std::optional<std::string> assetPath(const std::string& relative) {
    // A NUL would cut the name short in the system calls after the check has passed.
    if (relative.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(relative);
    if (rel.has_root_directory() || rel.has_root_name()) return std::nullopt;
    for (const fs::path& part : rel) {
        if (part == "..") return std::nullopt;
    }
    return (fs::path(assetFolder()) / rel).lexically_normal().string();
}

}  // namespace tz::quarn::platform
