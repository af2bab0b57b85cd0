/*
 * Reads a whole text file under a size limit, treating an empty file as a failure, and resolves
 * asset-folder paths first so that both entry points share the same reading and the same reasons.
 */
#include "game/app/asset_text.hpp"

#include "framework/io/file_system.hpp"
#include "platform/net/asset_folder.hpp"

namespace tz::quarn::game {

std::optional<std::string> readEditedFile(const std::string& path, std::size_t maxBytes, std::string& reason) {
    reason.clear();
    std::optional<std::string> text = framework::io::FileSystem::ReadAllText(path, &reason, maxBytes);
    if (text && text->empty()) {
        // A URL that delivered nothing says why (too large, not a file, missing).
        if (reason.empty()) reason = "it is empty";
        return std::nullopt;
    }
    // Callers put the reason into their error line, so a failed read that gave none gets a general
    // one here.
    if (!text && reason.empty()) reason = "cannot read " + path;
    return text;
}

std::optional<std::string> readAssetText(const std::string& relative, std::size_t maxBytes, std::string& reason) {
    reason.clear();
    std::optional<std::string> path = platform::assetPath(relative, &reason);
    if (!path) return std::nullopt;
    return readEditedFile(*path, maxBytes, reason);
}

}  // namespace tz::quarn::game
