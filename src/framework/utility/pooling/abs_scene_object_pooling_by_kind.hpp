#pragma once
// The pool for a kind-keyed factory. The items made up front are of the kind given at
// construction; a request hands out the first free item of the asked kind, and the size
// limit of a pool that does not grow counts the items of all kinds together.
#include <cstdint>
#include <type_traits>

#include "framework/utility/factories/abs_scene_object_factory_by_kind.hpp"
#include "framework/utility/pooling/scene_object_pool_core.hpp"

namespace tz::quarn::framework::utility::pooling {

template <class TFactory, class TFactoryItem, class TArg, class TEnum>
class AbsSceneObjectPoolingByKind : public detail::ScenePoolCore<TFactory, TFactoryItem> {
    static_assert(std::is_base_of_v<factories::AbsSceneObjectFactoryByKind<TFactoryItem, TArg, TEnum>, TFactory>,
                  "the factory must be an AbsSceneObjectFactoryByKind of the pooled item");
    using Core = detail::ScenePoolCore<TFactory, TFactoryItem>;

public:
    platform::Ref<TFactoryItem> GetItem(TEnum templateKind, const TArg& arg) {
        platform::Ref<TFactoryItem> item =
            this->firstFree([templateKind](const TFactoryItem& it) { return it.TemplateKind() == templateKind; });
        if (!item) {
            if (this->full()) return {};
            item = makeOne(templateKind);
            if (!item) return {};
        }
        item->ReInitialize(arg);
        return item;
    }

protected:
    AbsSceneObjectPoolingByKind(platform::Ref<TFactory> factory, TEnum templateKind, std::int32_t poolSize,
                                bool willGrow, platform::Ref<platform::Transform> poolTarget)
        : Core(std::move(factory), poolSize, willGrow, std::move(poolTarget)) {
        for (std::int32_t i = 0; i < poolSize; ++i) makeOne(templateKind);
    }

private:
    platform::Ref<TFactoryItem> makeOne(TEnum templateKind) {
        return this->addItem([templateKind](TFactory& factory, platform::Transform* parent) {
            return parent ? factory.template Create<TFactoryItem>(templateKind, *parent)
                          : factory.template Create<TFactoryItem>(templateKind);
        });
    }
};

}  // namespace tz::quarn::framework::utility::pooling
