/*
 * Answers reads from a map in memory and sets dirty_ only when a call really changes that map, so
 * an unchanged store needs no write.
 */
#include "platform/store/cached_pref_store.hpp"

#include "platform/store/prefs_json.hpp"

namespace tz::quarn::platform {

bool CachedPrefStore::has(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t CachedPrefStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void CachedPrefStore::setInt(const std::string& key, std::int32_t value) {
    if (!isValidPrefKey(key)) {
        log_.error("Preference key is not valid UTF-8 and was not stored");
        return;
    }
    // try_emplace leaves an existing value alone, so one lookup tells a new key from an old one; a
    // new key counts as a change even when its value is 0.
    auto [it, added] = values_.try_emplace(key, value);
    if (!added && it->second == value) return;  // what is written out already says so
    it->second = value;
    dirty_ = true;
}

void CachedPrefStore::remove(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

std::map<std::string, std::int32_t> CachedPrefStore::all() const { return values_; }

}  // namespace tz::quarn::platform
