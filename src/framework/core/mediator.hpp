#pragma once
// The sideways hub of one level of the manager tree.
#include "framework/core/receivable.hpp"

namespace tz::quarn::framework::core {

class IMediator {
public:
    virtual ~IMediator() = default;
    virtual void Add(IReceivable& receivable) = 0;
    // Delivers to every member except `receivable`, the sender.
    virtual void Broadcast(IReceivable& receivable, const BaseEventArgs& baseEventArgs) = 0;
};

}  // namespace tz::quarn::framework::core
