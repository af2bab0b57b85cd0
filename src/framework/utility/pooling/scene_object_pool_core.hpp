#pragma once
// What the plain and the kind-keyed pool share: the held items in creation order, the
// parent rule for new items, hiding, removing and the one-time release.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::framework::utility::pooling::detail {

// An object whose destruction (or a parent's) is already requested vanishes at the end of
// the frame, so for the pool it is as good as gone: it is neither handed out nor used as a
// parent.
inline bool lives(const platform::GameObject* object) {
    if (!object) return false;
    for (const platform::Transform* t = &object->transform(); t; t = t->parent()) {
        if (t->gameObject().destroyRequested()) return false;
    }
    return true;
}

inline void logInfo(const char* text) {
    if (platform::Engine* engine = platform::Engine::current()) engine->log().info(text);
}

template <class TFactory, class TFactoryItem>
class ScenePoolCore {
    static_assert(std::is_base_of_v<platform::Component, TFactoryItem>, "pooled items are scene components");

public:
    ScenePoolCore(const ScenePoolCore&) = delete;
    ScenePoolCore& operator=(const ScenePoolCore&) = delete;

    // The scene objects stay where they are: only an explicit release destroys them.
    ~ScenePoolCore() {
        logInfo("in the destructor");
        Dispose(false);
    }

    // Every item made and still held, in creation order; destroyed ones read empty.
    const std::vector<platform::Ref<TFactoryItem>>& PooledItems() const { return _pooledItems; }

    void HideAllObjects() {
        for (const auto& item : _pooledItems) {
            if (TFactoryItem* live = item.get()) live->gameObject().setActive(false);
        }
    }

    // Destroys the items that still exist and drops them; items destroyed elsewhere stay.
    void RemoveAllObjects() {
        std::vector<platform::Ref<TFactoryItem>> kept;
        for (auto& item : _pooledItems) {
            TFactoryItem* live = item.get();
            if (live && lives(&live->gameObject())) {
                live->scene().destroy(live->gameObject());
            } else {
                kept.push_back(std::move(item));
            }
        }
        _pooledItems = std::move(kept);
    }

    void Dispose() { Dispose(true); }
    void Dispose(bool explicitCall) {
        if (_alreadyDisposed) return;
        if (explicitCall) {
            logInfo("Not in the destructor");
            RemoveAllObjects();
        }
        _alreadyDisposed = true;
    }

protected:
    ScenePoolCore(platform::Ref<TFactory> factory, std::int32_t poolSize, bool willGrow,
                  platform::Ref<platform::Transform> poolTarget)
        : _factory(std::move(factory)), _poolSize(poolSize), _willGrow(willGrow), _poolTarget(std::move(poolTarget)) {}

    // The first held item that is free (its own active flag off) and passes `accept`.
    template <class Accept>
    platform::Ref<TFactoryItem> firstFree(Accept&& accept) const {
        for (const auto& item : _pooledItems) {
            TFactoryItem* live = item.get();
            if (live && lives(&live->gameObject()) && !live->gameObject().activeSelf() && accept(*live)) return item;
        }
        return {};
    }

    bool full() const { return !_willGrow && static_cast<std::int64_t>(_pooledItems.size()) >= _poolSize; }

    // A new item from `make(factory)` or `make(factory, parent)`, under the pool's target
    // while it lives, appended to the held items. Empty when the factory is gone or made none.
    template <class Make>
    platform::Ref<TFactoryItem> addItem(Make&& make) {
        TFactory* factory = _factory.get();
        if (!factory) {
            if (platform::Engine* engine = platform::Engine::current()) {
                engine->log().error("[pool] its factory was destroyed; no item made");
            }
            return {};
        }
        platform::Transform* target = _poolTarget.get();
        platform::Ref<TFactoryItem> item =
            lives(target ? &target->gameObject() : nullptr) ? make(*factory, target) : make(*factory, nullptr);
        if (item) _pooledItems.push_back(item);
        return item;
    }

    std::vector<platform::Ref<TFactoryItem>> _pooledItems;
    platform::Ref<TFactory> _factory;
    std::int32_t _poolSize;
    bool _willGrow;
    platform::Ref<platform::Transform> _poolTarget;
    bool _alreadyDisposed = false;
};

}  // namespace tz::quarn::framework::utility::pooling::detail
