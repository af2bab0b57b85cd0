/*
 * Serves preference reads and writes from one ordered map, with nothing written elsewhere, so the
 * values end with the object.
 */
#include "platform/store/memory_pref_store.hpp"

#include <utility>

namespace tz::quarn::platform {

MemoryPrefStore::MemoryPrefStore(std::map<std::string, std::int32_t> initial)
    : values_(std::move(initial)) {}

bool MemoryPrefStore::has(const std::string& key) const { return values_.count(key) != 0; }

// Uses find so that asking for an absent key returns the fallback without adding it.
std::int32_t MemoryPrefStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryPrefStore::setInt(const std::string& key, std::int32_t value) { values_[key] = value; }

void MemoryPrefStore::remove(const std::string& key) { values_.erase(key); }

std::map<std::string, std::int32_t> MemoryPrefStore::all() const { return values_; }

}  // namespace tz::quarn::platform
