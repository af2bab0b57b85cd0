/*
 * Chooses the balance that is played at each reload: a pinned one first, then the file's values,
 * then its last good version, then the built-in numbers. The engine holds one instance, which
 * plays the built-in values until a reload or a pin.
 */
#include "game/app/balance_cache.hpp"

#include <memory>

#include "game/app/asset_text.hpp"
#include "game/app/balance_file.hpp"
#include "game/app/reload_notes.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/net/local_files.hpp"

namespace tz::quarn::game {

BalanceCache& BalanceCache::of(platform::Engine& engine) {
    if (auto* cache = engine.find<BalanceCache>()) return *cache;
    return engine.install(std::make_unique<BalanceCache>());
}

void BalanceCache::pin(const Balance& balance) {
    pinned_ = balance;
    current_ = balance;
}

void BalanceCache::reload(platform::Engine& engine) {
    platform::Log& log = engine.log();
    if (pinned_) {
        current_ = *pinned_;
        return;
    }
    const std::string name = kBalanceFile;
    std::string reason;
    std::optional<std::string> text = readAssetText(name, BalanceLimits::kFileBytes, reason);
    if (!text) {
        // A file gone from the folder drops to the built-in values even if a good version was read
        // earlier; one that is there but unreadable falls back to that version.
        const std::optional<std::string> path = platform::assetPath(name);
        if (path && !platform::pathExists(*path)) {
            log.warning("Balance " + name + " is not in the asset folder; the built-in values are played");
            current_ = Balance{};
            return;
        }
        const Balance* kept = files_.lastGood(name);
        log.error("Balance " + name + " refused: (file): cannot be read (" + reason + ")" +
                  (kept ? "; its last good version is played" : "; the built-in values are played"));
        current_ = kept ? *kept : Balance{};
        return;
    }
    auto read = files_.read(name, std::move(*text), parseBalance);
    if (read.played) {
        current_ = *read.played;
    } else {
        current_ = Balance{};
    }
    // An older version may be what is played, so success is judged by the new text's own value.
    if (read.value) return;
    log.error("Balance " + name + " refused: " + read.error +
              (read.keptLastGood ? "; its last good version is played" : "; the built-in values are played"));
    if (read.keptLastGood && read.changed) ReloadNotes::of(engine).keptLastGood(name);
}

}  // namespace tz::quarn::game
