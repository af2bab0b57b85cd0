#pragma once
// A pool of factory-made scene objects that reuses the inactive ones instead of copying
// the template again. A plain object; it owns its items only in that an explicit
// Dispose() destroys them.
#include <cstdint>
#include <type_traits>

#include "framework/utility/factories/abs_scene_object_factory.hpp"
#include "framework/utility/pooling/scene_object_pool_core.hpp"

namespace tz::quarn::framework::utility::pooling {

template <class TFactory, class TFactoryItem, class TArg>
class AbsSceneObjectPooling : public detail::ScenePoolCore<TFactory, TFactoryItem> {
    static_assert(std::is_base_of_v<factories::AbsSceneObjectFactory<TFactoryItem, TArg>, TFactory>,
                  "the factory must be an AbsSceneObjectFactory of the pooled item");
    using Core = detail::ScenePoolCore<TFactory, TFactoryItem>;

public:
    // A free item, or a new one while the pool may make more, re-initialised with `arg`;
    // empty when the pool is full. The item is not activated here.
    platform::Ref<TFactoryItem> GetItem(const TArg& arg) {
        platform::Ref<TFactoryItem> item = this->firstFree([](const TFactoryItem&) { return true; });
        if (!item) {
            if (this->full()) return {};
            item = makeOne();
            if (!item) return {};
        }
        item->ReInitialize(arg);
        return item;
    }

protected:
    // Makes `poolSize` inactive, that is free, items at once.
    AbsSceneObjectPooling(platform::Ref<TFactory> factory, std::int32_t poolSize, bool willGrow,
                          platform::Ref<platform::Transform> poolTarget)
        : Core(std::move(factory), poolSize, willGrow, std::move(poolTarget)) {
        for (std::int32_t i = 0; i < poolSize; ++i) makeOne();
    }

private:
    platform::Ref<TFactoryItem> makeOne() {
        return this->addItem([](TFactory& factory, platform::Transform* parent) {
            return parent ? factory.template Create<TFactoryItem>(*parent) : factory.template Create<TFactoryItem>();
        });
    }
};

}  // namespace tz::quarn::framework::utility::pooling
