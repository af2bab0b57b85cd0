#pragma once
// The root of every message sent through the manager tree. A sender makes a new message
// for each send; every receiver of that send sees the same object, read-only, and keeps
// no reference to it once its Receive returns.
#include <typeinfo>

namespace tz::quarn::framework::core {

class BaseEventArgs {
public:
    virtual ~BaseEventArgs() = default;

protected:
    BaseEventArgs() = default;
    BaseEventArgs(const BaseEventArgs&) = default;
    BaseEventArgs& operator=(const BaseEventArgs&) = default;
};

// The message as T when its class is exactly T, else nullptr. Receive tables match exact
// classes, so a message type derived from another never answers to its base's entry.
template <class T>
const T* exactly(const BaseEventArgs& message) {
    return typeid(message) == typeid(T) ? static_cast<const T*>(&message) : nullptr;
}

}  // namespace tz::quarn::framework::core
