/*
 * Calls subscribers in the order they were added, and lets a callback add or remove entries while
 * raise() runs. An entry added during a raise waits for the next one; an entry removed before its
 * turn is skipped.
 */
#include "platform/input/finger_callbacks.hpp"

#include <algorithm>

namespace tz::quarn::platform {

FingerCallbacks::Token FingerCallbacks::add(Callback callback) {
    Token token = next_++;
    entries_.push_back({token, std::move(callback)});
    return token;
}

void FingerCallbacks::remove(Token token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

const FingerCallbacks::Entry* FingerCallbacks::findEntry(Token token) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
    return it == entries_.end() ? nullptr : &*it;
}

void FingerCallbacks::raise(const Finger& finger) {
    std::vector<Token> tokens;
    tokens.reserve(entries_.size());
    for (const Entry& e : entries_) tokens.push_back(e.token);
    // Each token is looked up afresh, because an earlier callback may have erased its entry or
    // made the vector move its storage.
    for (Token token : tokens) {
        const Entry* e = findEntry(token);
        if (!e) continue;
        // A copy: the callback may remove itself, which would free the function it runs in.
        Callback call = e->callback;
        call(finger);
    }
}

}  // namespace tz::quarn::platform
