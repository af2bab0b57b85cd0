#pragma once
// An observable object: subscribers learn the name of each property that changes.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tz::quarn::framework::core {

struct PropertyChangedEventArgs {
    std::string PropertyName;
};

class BaseModel {
public:
    using PropertyChangedHandler = std::function<void(BaseModel& sender, const PropertyChangedEventArgs& e)>;
    // Names one subscription, for unsubscribing (callbacks cannot be compared).
    using Subscription = std::uint64_t;

    virtual ~BaseModel() = default;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;

    Subscription SubscribePropertyChanged(PropertyChangedHandler handler);
    // Unknown or already removed subscriptions are ignored.
    void UnsubscribePropertyChanged(Subscription subscription);

protected:
    BaseModel() = default;
    virtual void OnPropertyChanged(const std::string& propertyName);

private:
    struct Subscriber {
        Subscription id;
        PropertyChangedHandler handler;
    };
    std::vector<Subscriber> PropertyChanged;
    Subscription nextSubscription_ = 1;
};

}  // namespace tz::quarn::framework::core
