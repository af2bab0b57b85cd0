#pragma once
// A scene component that copies one template and hands back the copy's item component.
// Games derive one factory per item type and set its template while building the scene.
#include <type_traits>
#include <utility>

#include "framework/utility/factories/factory_item.hpp"
#include "framework/utility/factories/template_copy.hpp"
#include "platform/core/component.hpp"
#include "platform/core/prefab.hpp"

namespace tz::quarn::framework::utility::factories {

template <class T, class TArg>
class AbsSceneObjectFactory : public platform::Component {
    static_assert(std::is_base_of_v<platform::Component, T>, "factory items are scene components");
    static_assert(std::is_base_of_v<IFactoryItem<TArg>, T>, "factory items implement IFactoryItem<TArg>");

public:
    void SetTemplate(platform::Prefab prefab) { _template = std::move(prefab); }
    const platform::Prefab& Template() const { return _template; }

    // A new inactive copy at the origin with local scale 1, at the scene root.
    template <class TItem = T>
    platform::Ref<TItem> Create() {
        static_assert(std::is_base_of_v<IFactoryItem<TArg>, TItem>);
        return detail::copyTemplate<TItem>(*this, _template, nullptr);
    }
    // The same, as a child of `parent`.
    template <class TItem = T>
    platform::Ref<TItem> Create(platform::Transform& parent) {
        static_assert(std::is_base_of_v<IFactoryItem<TArg>, TItem>);
        return detail::copyTemplate<TItem>(*this, _template, &parent);
    }

    template <class TItem = T>
    platform::Ref<TItem> GetItem(const TArg& arg) {
        return reinitialized(Create<TItem>(), arg);
    }
    template <class TItem = T>
    platform::Ref<TItem> GetItem(const TArg& arg, platform::Transform& parentContainer) {
        return reinitialized(Create<TItem>(parentContainer), arg);
    }

protected:
    AbsSceneObjectFactory() = default;

    platform::Prefab _template;

private:
    template <class TItem>
    static platform::Ref<TItem> reinitialized(platform::Ref<TItem> item, const TArg& arg) {
        if (item) item->ReInitialize(arg);
        return item;
    }
};

}  // namespace tz::quarn::framework::utility::factories
