#pragma once
// A factory with one template per kind of item. A template is a recipe, so the kind it
// makes is recorded next to it when the scene is built.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/utility/factories/factory_item.hpp"
#include "framework/utility/factories/template_copy.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/prefab.hpp"

namespace tz::quarn::framework::utility::factories {

template <class TEnum>
struct KindTemplate {
    TEnum TemplateKind;
    platform::Prefab Template;
};

template <class T, class TArg, class TEnum>
class AbsSceneObjectFactoryByKind : public platform::Component {
    static_assert(std::is_base_of_v<platform::Component, T>, "factory items are scene components");
    static_assert(std::is_base_of_v<IFactoryItemByKind<TArg, TEnum>, T>,
                  "factory items implement IFactoryItemByKind<TArg, TEnum>");

public:
    void SetTemplates(std::vector<KindTemplate<TEnum>> templates) { _templates = std::move(templates); }
    const std::vector<KindTemplate<TEnum>>& Templates() const { return _templates; }

    // The first template of this kind in list order, or nullptr (with an error in the log)
    // when there is none. Only valid until the list is changed.
    const platform::Prefab* GetTemplate(TEnum templateKind) {
        for (const KindTemplate<TEnum>& entry : _templates) {
            if (entry.TemplateKind == templateKind) return &entry.Template;
        }
        engine().log().error("[" + className() + "] has no template of kind " +
                             std::to_string(static_cast<long long>(templateKind)));
        return nullptr;
    }

    template <class TTemplate = T>
    platform::Ref<TTemplate> Create(TEnum templateKind) {
        return copyOfKind<TTemplate>(templateKind, nullptr);
    }
    template <class TTemplate = T>
    platform::Ref<TTemplate> Create(TEnum templateKind, platform::Transform& parent) {
        return copyOfKind<TTemplate>(templateKind, &parent);
    }

    template <class TTemplate = T>
    platform::Ref<TTemplate> GetItem(TEnum templateKind, const TArg& arg) {
        return reinitialized(Create<TTemplate>(templateKind), arg);
    }
    template <class TTemplate = T>
    platform::Ref<TTemplate> GetItem(TEnum templateKind, const TArg& arg, platform::Transform& parentContainer) {
        return reinitialized(Create<TTemplate>(templateKind, parentContainer), arg);
    }

protected:
    AbsSceneObjectFactoryByKind() = default;

    std::vector<KindTemplate<TEnum>> _templates;

private:
    template <class TTemplate>
    platform::Ref<TTemplate> copyOfKind(TEnum templateKind, platform::Transform* parent) {
        static_assert(std::is_base_of_v<IFactoryItemByKind<TArg, TEnum>, TTemplate>);
        const platform::Prefab* prefab = GetTemplate(templateKind);
        if (!prefab) return {};
        platform::Ref<TTemplate> item = detail::copyTemplate<TTemplate>(*this, *prefab, parent);
        // A pool looks for free items by their own kind; a template that makes another kind
        // would make a growing pool grow on every request.
        if (item && item->TemplateKind() != templateKind) {
            engine().log().warning("[" + className() + "] template \"" + prefab->name() + "\" of kind " +
                                   std::to_string(static_cast<long long>(templateKind)) + " makes items of kind " +
                                   std::to_string(static_cast<long long>(item->TemplateKind())));
        }
        return item;
    }
    template <class TTemplate>
    static platform::Ref<TTemplate> reinitialized(platform::Ref<TTemplate> item, const TArg& arg) {
        if (item) item->ReInitialize(arg);
        return item;
    }
};

}  // namespace tz::quarn::framework::utility::factories
