#pragma once
// The browser's preference store: every key in one localStorage item, in the same JSON
// text as the native store's file, written whole at each flush. localStorage replaces an
// item atomically, so a closed tab leaves either the old text or the new one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/cached_pref_store.hpp"

namespace tz::quarn::platform {

// The string items of the page's origin. The browser host backs it with localStorage;
// tests with a map. Every call may fail (private mode, storage switched off, quota).
class StringStorage {
public:
    virtual ~StringStorage() = default;
    // Whether the storage can be read and written at all; asked once, at start-up.
    virtual bool available(std::string& reason) = 0;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual bool set(const std::string& key, const std::string& value, std::string& error) = 0;
};

class LocalStoragePrefStore : public CachedPrefStore {
public:
    static constexpr const char* kItem = "merge-squad/prefs";

    // Loads the item. Text that does not parse is kept aside under kItem + ".corrupt-N"
    // with one warning line and the store starts empty. Storage that cannot be used at all
    // leaves the store in memory (one warning line; unavailable() says so for the page).
    LocalStoragePrefStore(StringStorage& storage, Log& log);
    ~LocalStoragePrefStore() override;
    LocalStoragePrefStore(const LocalStoragePrefStore&) = delete;
    LocalStoragePrefStore& operator=(const LocalStoragePrefStore&) = delete;


    // Writes the item when something changed. A failure (quota) is logged once and retried
    // at the next flush; the values stay in memory.
    void flush() override;

    // Nothing this session will be kept: no storage, or bad text that could not be kept aside.
    bool unavailable() const { return memoryOnly_; }

private:
    void load();
    void setAside(const std::string& text, const std::string& problem);

    StringStorage& storage_;
    bool memoryOnly_ = false;
    bool failing_ = false;
};

}  // namespace tz::quarn::platform
