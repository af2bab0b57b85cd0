#pragma once
// A plain mediator: members in order of joining, each at most once. It is owned (through
// a shared_ptr) by the component that wires its level of the tree; members only watch it.
#include <cstddef>
#include <vector>

#include "framework/core/mediator.hpp"

namespace tz::quarn::framework::core {

class BaseMediator : public IMediator {
public:
    // Joining twice is not an error: the second call is ignored without a word.
    void Add(IReceivable& receivable) final;
    void Broadcast(IReceivable& receivable, const BaseEventArgs& baseEventArgs) override;

    // Live members, in order of joining.
    std::size_t memberCount() const;
    IReceivable* member(std::size_t i) const;

private:
    std::vector<ReceivableRef> _receivables;
};

}  // namespace tz::quarn::framework::core
