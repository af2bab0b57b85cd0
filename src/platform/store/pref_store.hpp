#pragma once
// The integer preference store: the only state that survives a scene load or a restart.
// Backends: in memory (tests), a JSON file (native), the browser's localStorage (web).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class PrefStore : public EngineService {
public:
    virtual bool has(const std::string& key) const = 0;
    // The stored integer, or `fallback` when the key is missing.
    virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Every key and value, in key order.
    virtual std::map<std::string, std::int32_t> all() const = 0;
    // Writes pending changes to the backend's medium now (also done at every frame end).
    virtual void flush() {}
    void endOfFrame() override { flush(); }
};

}  // namespace tz::quarn::platform
