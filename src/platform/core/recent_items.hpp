#pragma once
// The newest items of a stream, up to a fixed count, oldest first: what the headless
// recorders keep of a long session. Room for all of them is taken up front and the oldest
// slot is overwritten in place, so that recording during play never allocates (a slot's
// strings keep their capacity).
#include <cstddef>
#include <utility>
#include <vector>

namespace tz::quarn::platform {

template <class T>
class RecentItems {
public:
    explicit RecentItems(std::size_t capacity) : slots_(capacity) {}

    void push(T item) {
        if (slots_.empty()) return;
        slots_[(first_ + size_) % slots_.size()] = std::move(item);
        if (size_ < slots_.size()) {
            ++size_;
        } else {
            first_ = (first_ + 1) % slots_.size();
        }
    }
    void clear() {
        first_ = 0;
        size_ = 0;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return slots_.size(); }
    // The i-th oldest kept item.
    const T& operator[](std::size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size_ - 1]; }

private:
    std::vector<T> slots_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

}  // namespace tz::quarn::platform
