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
    // Puts pending changes on the backend's medium and returns once they are there: the
    // flush points (a scene load, quitting). A backend that writes in the background
    // overrides endOfFrame to hand them over without waiting.
    virtual void flush() {}
    void endOfFrame() override { flush(); }
    void settle() override { flush(); }
};

}  // namespace tz::quarn::platform
