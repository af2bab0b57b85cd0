#pragma once
// The page origin's localStorage as the preference store's string storage. Every call goes
// through a try/catch in JavaScript: private modes and blocked site data throw on access.
#include <optional>
#include <string>

#include "platform/store/local_storage_pref_store.hpp"

namespace tz::quarn::platform {

class BrowserStorage : public StringStorage {
public:
    bool available(std::string& reason) override;
    std::optional<std::string> get(const std::string& key) override;
    bool set(const std::string& key, const std::string& value, std::string& error) override;
};

}  // namespace tz::quarn::platform
