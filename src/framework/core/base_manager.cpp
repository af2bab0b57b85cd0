#include "framework/core/base_manager.hpp"

#include "platform/core/engine.hpp"

namespace tz::quarn::framework::core {

void BaseManager::InjectMediator(const std::shared_ptr<IMediator>& mediator) {
    if (!mediator) return;
    if (!_mediator.expired()) {
        engine().log().error("[_mediator] already added to [" + className() + "]");
        return;
    }
    _mediator = mediator;
    mediator->Add(*this);
}

void BaseManager::InjectManager(BaseManager& manager) {
    // A parent whose scene object is gone reads as empty, and so counts as none.
    if (_manager) {
        engine().log().error("[_manager] already added to [" + className() + "]");
        return;
    }
    _manager = manager.ref<BaseManager>();
    manager.Add(*this);
}

void BaseManager::Add(IReceivable& receivable) {
    for (const ReceivableRef& r : receivables) {
        if (r.is(receivable)) {
            engine().log().error("[receivables] already added to [" + className() + "]");
            return;
        }
    }
    receivables.emplace_back(receivable);
}

void BaseManager::BroadcastUpward(const BaseEventArgs& baseEventArgs) {
    // The composition gives a parent to every manager that sends upward; should one
    // ever send without, the message is dropped with a line rather than crash.
    BaseManager* parent = _manager.get();
    if (!parent) {
        engine().log().warning("No _manager found for " + className());
        return;
    }
    parent->Receive(baseEventArgs);
}

void BaseManager::Broadcast(const BaseEventArgs& baseEventArgs) {
    std::shared_ptr<IMediator> mediator = _mediator.lock();
    if (!mediator) {
        engine().log().warning("No _mediator found for " + className());
        return;
    }
    mediator->Broadcast(*this, baseEventArgs);
}

void BaseManager::BroadcastDownward(const BaseEventArgs& baseEventArgs) {
    // By index: a child may send further messages while this walk is under way.
    for (std::size_t i = 0; i < receivables.size(); ++i) {
        if (IReceivable* c = receivables[i].get()) c->Receive(baseEventArgs);
    }
}

std::size_t BaseManager::childCount() const {
    std::size_t n = 0;
    for (const ReceivableRef& r : receivables) n += r.get() ? 1 : 0;
    return n;
}

IReceivable* BaseManager::child(std::size_t i) const {
    for (const ReceivableRef& r : receivables) {
        if (!r.get()) continue;
        if (i == 0) return r.get();
        --i;
    }
    return nullptr;
}

}  // namespace tz::quarn::framework::core
