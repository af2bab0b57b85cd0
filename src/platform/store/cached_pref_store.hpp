#pragma once
// A store that keeps every key in memory and writes them out whole when something
// changed: the shared half of the file and browser backends, which differ only in where
// the JSON text goes and how a bad text is kept aside.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::platform {

class CachedPrefStore : public PrefStore {
public:
    bool has(const std::string& key) const override;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
    // Keys must be valid UTF-8 (the text is JSON); another key is refused with an error line.
    void setInt(const std::string& key, std::int32_t value) override;
    void remove(const std::string& key) override;
    std::map<std::string, std::int32_t> all() const override;

    // Something changed since the last successful write.
    bool dirty() const { return dirty_; }

protected:
    explicit CachedPrefStore(Log& log) : log_(log) {}

    Log& log_;
    std::map<std::string, std::int32_t> values_;
    bool dirty_ = false;
};

}  // namespace tz::quarn::platform
