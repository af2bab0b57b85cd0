#include "platform/store/local_storage_pref_store.hpp"

#include <algorithm>
#include <utility>

#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {

namespace {
// Enough room for every bad text a player could plausibly produce; past it nothing is
// overwritten and the store stays in memory.
constexpr int kMostAsideItems = 1000;
}  // namespace

LocalStoragePrefStore::LocalStoragePrefStore(StringStorage& storage, Log& log, std::function<Clock::time_point()> now)
    : CachedPrefStore(log), storage_(storage), now_(std::move(now)) {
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

void LocalStoragePrefStore::endOfFrame() {
    if (failing_ && now_() < nextTry_) return;
    save();
}

void LocalStoragePrefStore::flush() { save(); }

void LocalStoragePrefStore::save() {
    if (!dirty_ || memoryOnly_) return;
    std::string error;
    if (storage_.set(kItem, formatPrefsJson(values_), error)) {
        dirty_ = false;
        failing_ = false;
        retryPause_ = std::chrono::milliseconds(0);
        return;
    }
    // A full storage stays full for a while: rewriting the whole text every frame would only
    // cost the frames.
    retryPause_ = retryPause_.count() == 0 ? kFirstRetry : std::min(retryPause_ * 2, kLongestRetry);
    nextTry_ = now_() + retryPause_;
    if (!failing_) {
        log_.error(std::string("Preference item ") + kItem + " could not be saved (" + error +
                   "); the values are kept in memory and saving is retried");
        failing_ = true;
    }
    if (!noticeGiven_ && notice_) {
        noticeGiven_ = true;
        notice_("Your progress cannot be saved right now: the browser's storage for this game is full. "
                "The game keeps trying while you play; freeing some site data lets it save again.");
    }
}

}  // namespace tz::quarn::platform
