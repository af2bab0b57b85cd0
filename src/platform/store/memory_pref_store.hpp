#pragma once
// The preference store held in memory only: unit tests and hosts without a data folder.
#include <cstdint>
#include <map>
#include <string>

#include "platform/store/pref_store.hpp"

namespace tz::quarn::platform {

class MemoryPrefStore : public PrefStore {
public:
    MemoryPrefStore() = default;
    // Starts with the given keys, as if a previous run had stored them.
    explicit MemoryPrefStore(std::map<std::string, std::int32_t> initial);

    bool has(const std::string& key) const override;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void remove(const std::string& key) override;
    std::map<std::string, std::int32_t> all() const override;

private:
    std::map<std::string, std::int32_t> values_;
};

}  // namespace tz::quarn::platform
