/*
 * Keeps an object's place in the scene's name index, its components and its effective active flag
 * in step with the object tree. Changes are made here first and then reported to the scene, which
 * runs the hooks.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {
    scene_->indexName(*this);
}

GameObject::~GameObject() {
    // Children go first so that nothing below outlives the object it hangs from.
    children_.clear();
    components_.clear();
    scene_->unindexName(*this);
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The scene is handed only the object, so it has to be unindexed while it still bears the old
    // name.
    scene_->unindexName(*this);
    name_ = std::move(name);
    scene_->indexName(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    transform_.touchStructure();
    scene_->registerComponent(ref);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    transform_.touchStructure();
    Transform* parent = transform_.parent();
    refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    // Comes after the whole subtree is refreshed, so hooks see final flags.
    scene_->syncHooks(*this);
}

void GameObject::refreshActive(bool parentActive) {
    // A child under a parent switched off keeps its own flag, and so comes back with the parent
    // only if it was on itself.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_) child->refreshActive(activeInHierarchy_);
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (GameObject* found = child->findChild(name)) return found;
    }
    return nullptr;
}

}  // namespace tz::quarn::platform
