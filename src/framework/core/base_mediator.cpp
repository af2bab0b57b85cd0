/*
 * Keeps weak handles in a list and passes a message to each live one except the sender; handles of
 * destroyed receivers stay in the list and are skipped.
 */
#include "framework/core/base_mediator.hpp"

namespace tz::quarn::framework::core {

void BaseMediator::Add(IReceivable& receivable) {
    for (const ReceivableRef& r : _receivables) {
        // A dead handle reads as null and matches nothing, so a new object at a reused address
        // still gets added.
        if (r.is(receivable)) return;
    }
    _receivables.emplace_back(receivable);
}

void BaseMediator::Broadcast(IReceivable& receivable, const BaseEventArgs& baseEventArgs) {
    // By index: a nested send may run while this walk is under way.
    for (std::size_t i = 0; i < _receivables.size(); ++i) {
        IReceivable* member = _receivables[i].get();
        if (member && member != &receivable) member->Receive(baseEventArgs);
    }
}

std::size_t BaseMediator::memberCount() const {
    std::size_t n = 0;
    for (const ReceivableRef& r : _receivables) n += r.get() ? 1 : 0;
    return n;
}

IReceivable* BaseMediator::member(std::size_t i) const {
    for (const ReceivableRef& r : _receivables) {
        // Dead entries use up no index: with A, a dead entry and C, member(1) is C.
        if (!r.get()) continue;
        if (i == 0) return r.get();
        --i;
    }
    return nullptr;
}

}  // namespace tz::quarn::framework::core
