#include "platform/store/local_storage_pref_store.hpp"

#include <utility>

#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {

namespace {
// Enough room for every bad text a player could plausibly produce; past it nothing is
// overwritten and the store stays in memory.
constexpr int kMostAsideItems = 1000;
}  // namespace

LocalStoragePrefStore::LocalStoragePrefStore(StringStorage& storage, Log& log) : CachedPrefStore(log), storage_(storage) {
    load();
}

LocalStoragePrefStore::~LocalStoragePrefStore() { flush(); }

void LocalStoragePrefStore::load() {
    std::string reason;
    if (!storage_.available(reason)) {
        memoryOnly_ = true;
        log_.warning("Browser storage is not available (" + reason +
                     "); progress is kept only until the page closes");
        return;
    }
    std::optional<std::string> text = storage_.get(kItem);
    if (!text) return;  // first start
    PrefsParse parsed = parsePrefsJson(*text);
    if (!parsed.ok()) {
        setAside(*text, parsed.problem);
        return;
    }
    values_ = std::move(parsed.values);
}

// One warning line tells the whole story, as the native store's does.
void LocalStoragePrefStore::setAside(const std::string& text, const std::string& problem) {
    const std::string line = std::string("Preference item ") + kItem + " " + problem;
    std::string error = "no free name";
    for (int n = 1; n <= kMostAsideItems; ++n) {
        std::string aside = std::string(kItem) + ".corrupt-" + std::to_string(n);
        if (storage_.get(aside)) continue;  // earlier bad texts keep their numbers
        if (storage_.set(aside, text, error)) {
            log_.warning(line + "; kept aside as " + aside + "; starting from defaults");
            return;
        }
        break;
    }
    // Writing over the only copy of the player's data would lose it for good.
    memoryOnly_ = true;
    log_.warning(line + "; it could not be kept aside (" + error +
                 "), so it is left in place and changes will not be saved");
}

void LocalStoragePrefStore::flush() {
    if (!dirty_ || memoryOnly_) return;
    std::string error;
    if (storage_.set(kItem, formatPrefsJson(values_), error)) {
        dirty_ = false;
        failing_ = false;
        return;
    }
    if (!failing_) {
        log_.error(std::string("Preference item ") + kItem + " could not be saved (" + error +
                   "); the values are kept in memory and saving is retried every frame");
        failing_ = true;
    }
}

}  // namespace tz::quarn::platform
