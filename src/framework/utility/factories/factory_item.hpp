#pragma once
// What a factory-made scene component promises: it keeps the argument it was last
// re-initialised with, and re-initialising is where it shows itself again.
#include <type_traits>

namespace tz::quarn::framework::utility::factories {

// Marks a type as the argument of factory items. Items take their argument as its own
// concrete type, so the marker needs no virtual members and arguments stay aggregates.
struct IFactoryItemArg {};

template <class TArg>
class IFactoryItem {
    static_assert(std::is_base_of_v<IFactoryItemArg, TArg>, "a factory item argument must derive from IFactoryItemArg");

public:
    virtual ~IFactoryItem() = default;

    virtual const TArg& Arg() const = 0;
    virtual void SetArg(const TArg& arg) = 0;
    // Called on every hand-out: factories and pools never activate an item themselves.
    virtual void ReInitialize(const TArg& arg) = 0;
};

template <class TArg, class TEnum>
class IFactoryItemByKind : public IFactoryItem<TArg> {
    static_assert(std::is_enum_v<TEnum>, "a template kind must be an enumeration");

public:
    virtual TEnum TemplateKind() const = 0;
};

}  // namespace tz::quarn::framework::utility::factories
