#pragma once
// A scene object: name, tag, layer, active flag, a transform, components and children.
// The scene owns root objects; every object owns its components and child objects.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::platform {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this, life_.watch()); }
    std::weak_ptr<const void> watch() const { return life_.watch(); }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        transform_.noteChange();
    }

    // Own flag, and the effective one (this and every parent active).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Destruction is requested now and carried out at the end of the frame.
    bool destroyRequested() const { return pendingDestroy_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Component& base = c;
        base.hasFrameHook_ = !Component::keepsDefaultOnFrame<T>();
        base.hasLateFrameHook_ = !Component::keepsDefaultOnLateFrame<T>();
        attach(std::move(owned));
        return c;
    }

    // Room for `more` children beyond those it has, taken ahead of play for objects that
    // take others in during it (a runner catching what is passed to it).
    void reserveChildren(std::size_t more) {
        children_.reserve(children_.size() + more);
        transform_.children_.reserve(transform_.children_.size() + more);
    }

    // The component as a T (a component class, or an interface components implement), or
    // nullptr: dynamic_cast, made cheap for the lookups that run every frame (layout,
    // contacts). A plain dynamic_cast walks the class tree comparing type names; instead
    // each T remembers the classes it has been refused for, and an exact class match needs
    // no walk. Class relations never change while the program runs, so what is remembered
    // stays true.
    template <class T>
    static T* componentAs(Component* c) {
        if constexpr (std::is_same_v<T, Component>) {
            return c;
        } else {
            const std::type_info* type = &typeid(*c);
            // An interface (a T that is no component) is never the exact class.
            if constexpr (std::is_base_of_v<Component, T>) {
                if (type == &typeid(T)) return static_cast<T*>(c);
            }
            // A fixed list, so that a lookup never allocates; past it the cast just runs.
            thread_local std::array<const std::type_info*, 64> refused{};
            thread_local std::size_t refusedCount = 0;
            for (std::size_t i = 0; i < refusedCount; ++i) {
                if (refused[i] == type) return nullptr;
            }
            T* t = dynamic_cast<T*>(c);
            if (!t && refusedCount < refused.size()) refused[refusedCount++] = type;
            return t;
        }
    }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->pendingDestroy_) continue;
            if (auto* t = componentAs<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> getRef() const {
        T* c = getComponent<T>();
        return c ? c->template ref<T>() : Ref<T>();
    }
    // Depth-first over this object and its descendants.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = componentAs<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        }
        for (const auto& child : children_) child->getComponentsInChildren(out, includeInactive);
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t i) const { return *components_[i]; }

    // Child objects in order.
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t i) const { return *children_[i]; }
    // First descendant (depth-first) with this name, or nullptr.
    GameObject* findChild(const std::string& name) const;

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);

    Scene* scene_;
    Lifetime life_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace tz::quarn::platform
