#pragma once
// Anything that can receive a message, and the non-owning handle that parent and mediator
// lists keep of it. A receiver that is gone reads as empty, so a list never calls into a
// destroyed object.
#include <memory>
#include <string>

#include "framework/core/base_event_args.hpp"

namespace tz::quarn::framework::core {

class IReceivable {
public:
    virtual ~IReceivable() = default;
    virtual void Receive(const BaseEventArgs& baseEventArgs) = 0;
    // Expires when the receiver is destroyed.
    virtual std::weak_ptr<const void> receivableLife() const = 0;
};

class ReceivableRef {
public:
    ReceivableRef() = default;
    explicit ReceivableRef(IReceivable& receivable) : ptr_(&receivable), life_(receivable.receivableLife()) {}

    // The receiver, or nullptr once it is gone.
    IReceivable* get() const { return life_.expired() ? nullptr : ptr_; }
    // Identity: the very same live object.
    bool is(const IReceivable& other) const { return get() == &other; }

private:
    IReceivable* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace tz::quarn::framework::core
