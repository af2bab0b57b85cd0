#pragma once
// A list of callbacks that a control raises (click, value changed). Listeners are named by
// the id that add() returns, since std::function cannot be compared.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tz::quarn::platform {

using ListenerId = std::uint64_t;

template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    // The id to remove it by later; 0 (and nothing added) for an empty callback.
    ListenerId add(Callback callback) {
        if (!callback) return 0;
        entries_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    // False when no listener has this id (never added, or removed already).
    bool remove(ListenerId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Calls every listener in the order added. A listener may add or remove listeners:
    // the ones added during the call wait for the next one, the ones removed are skipped.
    void invoke(Args... args) {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!contains(e.id)) continue;
            e.callback(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
    };
    bool contains(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace tz::quarn::platform
