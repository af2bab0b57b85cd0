#pragma once
// The browser's preference store: every key in one localStorage item, in the same JSON
// text as the native store's file, written whole at each flush. localStorage replaces an
// item atomically, so a closed tab leaves either the old text or the new one.
#include <chrono>
#include <cstdint>
#include <functional>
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

    using Clock = std::chrono::steady_clock;
    // The first retry after a failed save, doubled after each further failure up to the last.
    static constexpr std::chrono::milliseconds kFirstRetry{1000};
    static constexpr std::chrono::milliseconds kLongestRetry{30000};

    // Loads the item. Text that does not parse is kept aside under kItem + ".corrupt-N"
    // with one warning line and the store starts empty. Storage that cannot be used at all
    // leaves the store in memory (one warning line; unavailable() says so for the page).
    // `now` is the clock of the retries (tests pass their own).
    LocalStoragePrefStore(StringStorage& storage, Log& log, std::function<Clock::time_point()> now = Clock::now);
    ~LocalStoragePrefStore() override;
    LocalStoragePrefStore(const LocalStoragePrefStore&) = delete;
    LocalStoragePrefStore& operator=(const LocalStoragePrefStore&) = delete;


    // Writes the item when something changed: localStorage is as fast as memory, so the
    // frame does it itself. After a failure (quota) the frame's end tries again only after a
    // growing pause; flush (a scene load) tries at once. A failure is logged once and the
    // values stay in memory.
    void endOfFrame() override;
    void flush() override;
    // Told once, at the first failed save, with a sentence for the player.
    void setSaveFailureNotice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }

    // Nothing this session will be kept: no storage, or bad text that could not be kept aside.
    bool unavailable() const { return memoryOnly_; }

private:
    void load();
    void setAside(const std::string& text, const std::string& problem);
    void save();

    StringStorage& storage_;
    std::function<Clock::time_point()> now_;
    std::function<void(const std::string&)> notice_;
    bool memoryOnly_ = false;
    bool failing_ = false;
    bool noticeGiven_ = false;
    std::chrono::milliseconds retryPause_{0};
    Clock::time_point nextTry_{};
};

}  // namespace tz::quarn::platform
