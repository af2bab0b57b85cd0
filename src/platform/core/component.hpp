#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below in the frame
// order of the design: creation, first frame, per frame, late per frame, enable/disable,
// destroy; physics reports contacts and trigger entries.
#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/core/ref.hpp"

namespace tz::quarn::platform {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy: the state in which hooks run.
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }
    // Destruction of this component alone has been asked for (it happens at frame end).
    bool destroyRequested() const { return pendingDestroy_; }

    // A handle to this component of the asked type.
    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(dynamic_cast<T*>(this), life_.watch());
    }
    std::weak_ptr<const void> watch() const { return life_.watch(); }

    // Whether class T leaves onFrame / onLateFrame as they are here. Most components (UI
    // elements, colliders, renderers) have no per-frame work and a scene holds thousands of
    // them, so the scene keeps only the others in its per-frame lists. Decided when T is
    // compiled: an override, wherever in T's bases and however hidden, counts as a hook.
    template <class T>
    static constexpr bool keepsDefaultOnFrame() {
        if constexpr (requires { &T::onFrame; }) {
            return std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
        } else {
            return false;  // a private override cannot be named from here
        }
    }
    template <class T>
    static constexpr bool keepsDefaultOnLateFrame() {
        if constexpr (requires { &T::onLateFrame; }) {
            return std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>;
        } else {
            return false;
        }
    }

    // Short name of the most-derived class, without namespace (GridManager).
    std::string className() const;

    // This component as a collider, or nullptr: the physics world asks every component of
    // an object that moved, far too often for a dynamic_cast.
    virtual const Collider* asCollider() const { return nullptr; }

    // Physics reports; `mine` is the collider on this object.
    virtual void onContactEnter(Collider& mine, Collider& other) { (void)mine, (void)other; }
    virtual void onTriggerEnter(Collider& mine, Collider& other) { (void)mine, (void)other; }

protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
    bool created_ = false;    // onCreate has run
    bool started_ = false;    // onFirstFrame has run
    bool live_ = false;       // onEnable has run without a matching onDisable
    bool destroyed_ = false;  // onDestroy has run
    bool pendingDestroy_ = false;
    // Set from the class when the component is added (GameObject::addComponent).
    bool hasFrameHook_ = true;
    bool hasLateFrameHook_ = true;
    // Where the scene's per-frame and late per-frame lists hold this component, so that
    // destroying it costs no search.
    std::size_t frameSlot_ = 0;
    std::size_t lateSlot_ = 0;
};

}  // namespace tz::quarn::platform
