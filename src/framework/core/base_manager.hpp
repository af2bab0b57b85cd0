#pragma once
// A node of the message tree: one parent (upward), one mediator (sideways) and its
// children (downward). Wiring happens once per scene load; after that only the three
// sends are used. Wrong wiring is refused with an error line and changes nothing.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/manageable.hpp"
#include "framework/core/mediator.hpp"
#include "framework/core/receivable.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::framework::core {

class BaseManager : public platform::Component, public IReceivable, public IManageable {
public:
    // Makes `manager` the parent and registers with it as a child.
    void InjectManager(BaseManager& manager) final;
    // Joins `mediator`; the caller owns it, this manager only watches it.
    void InjectMediator(const std::shared_ptr<IMediator>& mediator);
    // Appends a child; called by the child's InjectManager.
    void Add(IReceivable& receivable);

    std::weak_ptr<const void> receivableLife() const final { return watch(); }

    // What the wiring left, for checks: the parent (empty when none or destroyed), the
    // mediator (nullptr when none) and the live children in order of registration.
    platform::Ref<BaseManager> parentManager() const { return _manager; }
    std::shared_ptr<IMediator> mediator() const { return _mediator.lock(); }
    std::size_t childCount() const;
    IReceivable* child(std::size_t i) const;

protected:
    BaseManager() = default;

    virtual void BroadcastUpward(const BaseEventArgs& baseEventArgs);
    virtual void Broadcast(const BaseEventArgs& baseEventArgs);
    virtual void BroadcastDownward(const BaseEventArgs& baseEventArgs);

private:
    platform::Ref<BaseManager> _manager;
    std::weak_ptr<IMediator> _mediator;
    std::vector<ReceivableRef> receivables;
};

}  // namespace tz::quarn::framework::core
