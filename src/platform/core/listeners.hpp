#pragma once
// A list of callbacks that something raises (a click, a value change, a finger, a unit's
// notification). Listeners are named by the id that add() returns, since std::function
// cannot be compared. Raising allocates nothing, so notifications may fire every frame.
#include <cstddef>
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

    // The id to remove it by later; 0 (and nothing added) for an empty callback. One added
    // while the list is being raised waits for the next raise.
    ListenerId add(Callback callback) {
        if (!callback) return 0;
        (raising_ > 0 ? added_ : entries_).push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    // False when no listener has this id (never added, or removed already). A listener may
    // remove itself or others while the list is being raised: it is not called any more.
    bool remove(ListenerId id) {
        if (id == 0) return false;
        for (auto* list : {&entries_, &added_}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].id != id) continue;
                if (raising_ > 0) {
                    (*list)[i].id = 0;  // the function may be running: dropped after the raise
                    ++dropped_;
                } else {
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                }
                return true;
            }
        }
        return false;
    }
    void clear() {
        if (raising_ == 0) {
            entries_.clear();
            added_.clear();
            return;
        }
        for (auto& e : entries_) e.id = 0, ++dropped_;
        for (auto& e : added_) e.id = 0, ++dropped_;
    }
    std::size_t size() const { return entries_.size() + added_.size() - dropped_; }
    bool empty() const { return size() == 0; }

    // Calls every listener in the order added.
    void invoke(Args... args) {
        ++raising_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id != 0) entries_[i].callback(args...);
        }
        if (--raising_ == 0) settle();
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
    };

    void settle() {
        if (dropped_ > 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
            std::erase_if(added_, [](const Entry& e) { return e.id == 0; });
            dropped_ = 0;
        }
        for (auto& e : added_) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added while raising
    std::size_t dropped_ = 0;   // removed while raising, still in the lists
    int raising_ = 0;
    ListenerId lastId_ = 0;
};

}  // namespace tz::quarn::platform
