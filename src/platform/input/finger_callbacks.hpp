#pragma once
// A subscriber list of finger callbacks. add returns a token for remove; callbacks may add
// or remove subscribers (themselves included) while the list is being raised: a removed
// one is not called any more, one added during a raise waits for the next.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/finger.hpp"

namespace tz::quarn::platform {

class FingerCallbacks {
public:
    using Callback = std::function<void(const Finger&)>;
    using Token = std::uint64_t;

    Token add(Callback callback);
    // Unknown or already removed tokens are ignored.
    void remove(Token token);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Calls every subscriber in order of subscription.
    void raise(const Finger& finger);

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    const Entry* findEntry(Token token) const;

    std::vector<Entry> entries_;
    Token next_ = 1;
};

}  // namespace tz::quarn::platform
