#pragma once
// The browser's preference store: every key in one localStorage item, in the same JSON
// text as the native store's file, written whole at each flush. localStorage replaces an
// item atomically, so a closed tab leaves either the old text or the new one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/pref_store.hpp"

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

class LocalStoragePrefStore : public PrefStore {
public:
    static constexpr const char* kItem = "merge-squad/prefs";

    // Loads the item. Text that does not parse is kept aside under kItem + ".corrupt-N"
    // with one warning line and the store starts empty. Storage that cannot be used at all
    // leaves the store in memory (one warning line; unavailable() says so for the page).
    LocalStoragePrefStore(StringStorage& storage, Log& log);
    ~LocalStoragePrefStore() override;
    LocalStoragePrefStore(const LocalStoragePrefStore&) = delete;
    LocalStoragePrefStore& operator=(const LocalStoragePrefStore&) = delete;

    bool has(const std::string& key) const override;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
    // Keys must be valid UTF-8 (the item is JSON); another key is refused with an error line.
    void setInt(const std::string& key, std::int32_t value) override;
    void remove(const std::string& key) override;
    std::map<std::string, std::int32_t> all() const override;

    // Writes the item when something changed. A failure (quota) is logged once and retried
    // at the next flush; the values stay in memory.
    void flush() override;

    // Nothing this session will be kept: no storage, or bad text that could not be kept aside.
    bool unavailable() const { return memoryOnly_; }
    bool dirty() const { return dirty_; }

private:
    void load();
    void setAside(const std::string& text, const std::string& problem);

    StringStorage& storage_;
    Log& log_;
    std::map<std::string, std::int32_t> values_;
    bool dirty_ = false;
    bool memoryOnly_ = false;
    bool failing_ = false;
};

}  // namespace tz::quarn::platform
