/*
 * Keeps handlers in order of subscription and calls them in that order with the name of the
 * changed property.
 */
#include "framework/core/base_model.hpp"

#include <algorithm>

namespace tz::quarn::framework::core {

BaseModel::Subscription BaseModel::SubscribePropertyChanged(PropertyChangedHandler handler) {
    // Ids count up and are not handed out again after a removal, so a stale id cannot remove
    // someone else's subscription.
    Subscription id = nextSubscription_++;
    PropertyChanged.push_back(Subscriber{id, std::move(handler)});
    return id;
}

void BaseModel::UnsubscribePropertyChanged(Subscription subscription) {
    auto it = std::find_if(PropertyChanged.begin(), PropertyChanged.end(),
                           [subscription](const Subscriber& s) { return s.id == subscription; });
    if (it != PropertyChanged.end()) PropertyChanged.erase(it);
}

void BaseModel::OnPropertyChanged(const std::string& propertyName) {
    if (PropertyChanged.empty()) return;
    const PropertyChangedEventArgs e{propertyName};
    // A copy, so that a subscriber may subscribe or unsubscribe while being called.
    std::vector<Subscriber> subscribers = PropertyChanged;
    // A handler removed during this walk is still called from the copy, so what it captures must
    // outlive the walk.
    for (const Subscriber& s : subscribers) {
        if (s.handler) s.handler(*this, e);
    }
}

}  // namespace tz::quarn::framework::core
