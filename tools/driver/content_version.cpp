/*
 * Feeds the level index, then each template it lists in the listed order, then the balance file
 * into one running hash. Each file adds its path and a readable-or-not marker before its text, so
 * a missing file changes the digest too.
 */
#include "driver/content_version.hpp"

#include "driver/fnv1a.hpp"
#include "game/app/asset_text.hpp"
#include "game/app/balance.hpp"
#include "game/app/balance_file.hpp"
#include "game/level/level_template.hpp"

namespace tz::quarn::tools {

namespace {

// The file's name and text, or its name and that it cannot be read.
void addFile(Fnv1a& h, const std::string& relative, std::size_t maxBytes, std::string* text = nullptr) {
    std::string reason;
    std::optional<std::string> read = game::readAssetText(relative, maxBytes, reason);
    h.add(relative);
    h.add(read ? "file" : "unreadable");
    if (read) h.add(*read);
    // The text is moved away, so this has to follow the hashing; an unreadable file leaves the
    // caller's string as it was.
    if (text && read) *text = std::move(*read);
}

}  // namespace

std::string contentVersion() {
    Fnv1a h;
    std::string index;
    addFile(h, game::kLevelTemplateIndex, game::LevelTemplateLimits::kFileBytes, &index);
    std::string error;
    if (auto files = game::parseLevelTemplateIndex(index, error)) {
        for (const std::string& file : *files) {
            addFile(h, std::string(game::kLevelTemplateFolder) + "/" + file, game::LevelTemplateLimits::kFileBytes);
        }
    }
    addFile(h, game::kBalanceFile, game::BalanceLimits::kFileBytes);
    return h.hex();
}

}  // namespace tz::quarn::tools
