#include "platform/net/asset_folder.hpp"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string_view>

#include "platform/net/asset_pack.hpp"

namespace tz::quarn::platform {

// Paths here are read with the system's own calls (readlink, getcwd, realpath) and joined as
// strings: the checks below need no more, and the page's program then carries no file
// system library.
namespace {

std::string folderBesideBinary() {
    char binary[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", binary, sizeof binary - 1);
    std::string base;
    if (length > 0) {
        // The kernel's name for the binary is absolute and normal: its folder is all before
        // the last '/'.
        base.assign(binary, static_cast<std::size_t>(length));
        const std::size_t slash = base.rfind('/');
        base.erase(slash == std::string::npos ? 0 : slash);
    } else if (char cwd[PATH_MAX]; ::getcwd(cwd, sizeof cwd)) {
        // Hosts without /proc (the browser) set their folder; until then "assets" in the
        // working folder is the best guess.
        base = cwd;
        if (base == "/") base.clear();
    } else {
        return "assets";
    }
    return base + "/assets";
}

std::string& overriddenFolder() {
    static std::string folder;
    return folder;
}

// A real path (links and dots resolved) of something that exists, or nothing.
std::optional<std::string> realPath(const std::string& path) {
    char real[PATH_MAX];
    if (!::realpath(path.c_str(), real)) return std::nullopt;
    return std::string(real);
}

// Both paths are real ones, so comparing them part by part is comparing their text.
bool isInside(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The folder's real path, worked out once for each folder set: in the browser every part of
// a path that realpath() resolves is a call out to the page's file system. Nothing is kept
// while the folder cannot be resolved.
const std::string* realFolder(const std::string& folder) {
    struct Resolved {
        std::string folder;
        std::string real;
    };
    static Resolved resolved;
    if (resolved.real.empty() || resolved.folder != folder) {
        std::optional<std::string> real = realPath(folder);
        if (!real) return nullptr;
        resolved = {folder, std::move(*real)};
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
    if (!relative.empty() && relative.front() == '/') return refuse("the name is not relative to the asset folder");
    // The folder, then the name's parts without the empty and "." ones.
    std::string lexical = assetFolder();
    while (lexical.size() > 1 && lexical.back() == '/') lexical.pop_back();
    for (std::size_t at = 0; at <= relative.size();) {
        std::size_t end = relative.find('/', at);
        if (end == std::string::npos) end = relative.size();
        const std::string_view part = std::string_view(relative).substr(at, end - at);
        if (part == "..") return refuse("the name climbs out of the asset folder");
        if (!part.empty() && part != ".") {
            if (lexical.empty() || lexical.back() != '/') lexical += '/';
            lexical += part;
        }
        at = end + 1;
    }
    // A pack has no links: the name is the file.
    if (assetPackMounted()) return lexical;
    // A link inside the folder may lead anywhere; what counts is where the file really is.
    const std::optional<std::string> real = realPath(lexical);
    if (!real) return lexical;  // nothing there (yet): reading it will say so
    const std::string* folder = realFolder(assetFolder());
    if (!folder || !isInside(*real, *folder)) return refuse("it leads outside the asset folder");
    return real;
}

}  // namespace tz::quarn::platform
