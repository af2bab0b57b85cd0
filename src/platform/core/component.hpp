#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below in the frame
// order of the design: creation, first frame, per frame, late per frame, enable/disable,
// destroy; physics reports contacts and trigger entries.
#include <string>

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

    // Short name of the most-derived class, without namespace (GridManager).
    std::string className() const;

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
};

}  // namespace tz::quarn::platform
