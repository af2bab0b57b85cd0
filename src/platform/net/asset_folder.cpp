#include "platform/net/asset_folder.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/net/asset_pack.hpp"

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

// Both paths are real ones (canonical), so comparing their parts is enough.
bool isInside(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The folder's real path, worked out once for each folder set: in the browser every part of
// a path that canonical() resolves is a call out to the page's file system. Nothing is kept
// while the folder cannot be resolved.
const fs::path* realFolder(const std::string& folder) {
    struct Resolved {
        std::string folder;
        fs::path real;
    };
    static Resolved resolved;
    if (resolved.real.empty() || resolved.folder != folder) {
        std::error_code ec;
        fs::path real = fs::canonical(folder, ec);
        if (ec) return nullptr;
        resolved = {folder, std::move(real)};
    }
    return &resolved.real;
}

}  // namespace

const std::string& assetFolder() {
    if (!overriddenFolder().empty()) return overriddenFolder();
    static const std::string beside = folderBesideBinary();
    return beside;
}

void setAssetFolder(std::string path) { overriddenFolder() = std::move(path); }

std::optional<std::string> assetPath(const std::string& relative, std::string* error) {
    auto refuse = [error](const char* reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // A NUL would cut the name short in the system calls after the check has passed.
    if (relative.find('\0') != std::string::npos) return refuse("the name holds a NUL byte");
    fs::path rel(relative);
    if (rel.has_root_directory() || rel.has_root_name()) return refuse("the name is not relative to the asset folder");
    for (const fs::path& part : rel) {
        if (part == "..") return refuse("the name climbs out of the asset folder");
    }
    const fs::path lexical = (fs::path(assetFolder()) / rel).lexically_normal();
    // A pack has no links: the name is the file.
    if (assetPackMounted()) return lexical.string();
    // A link inside the folder may lead anywhere; what counts is where the file really is.
    std::error_code ec;
    const fs::path real = fs::canonical(lexical, ec);
    if (ec) return lexical.string();  // nothing there (yet): reading it will say so
    const fs::path* folder = realFolder(assetFolder());
    if (!folder || !isInside(real, *folder)) return refuse("it leads outside the asset folder");
    return real.string();
}

}  // namespace tz::quarn::platform
