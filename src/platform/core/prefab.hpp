#pragma once
// A prefab is a recipe: every copy runs it again into a fresh object tree, so references
// inside a copy always point at that copy's own objects.
#include <functional>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {

class Prefab {
public:
    using Recipe = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    bool valid() const { return static_cast<bool>(recipe_); }
    const std::string& name() const { return name_; }

    // A fresh copy at a world position and rotation, under `parent` or at the root.
    // Creation hooks of the whole copy run after the recipe has finished.
    GameObject& instantiate(Scene& scene, const Vec3& position = Vec3(0.0f), const Quat& rotation = identityRotation(),
                            Transform* parent = nullptr) const {
        Scene::BuildBlock block(scene);
        GameObject& root = scene.createObject(name_, parent);
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
        if (recipe_) recipe_(root);
        return root;
    }

    // The same, handing back the root's component of type T (nullptr when it has none).
    template <class T>
    T* instantiateAs(Scene& scene, const Vec3& position = Vec3(0.0f), const Quat& rotation = identityRotation(),
                     Transform* parent = nullptr) const {
        return instantiate(scene, position, rotation, parent).template getComponent<T>();
    }

private:
    std::string name_;
    Recipe recipe_;
};

}  // namespace tz::quarn::platform
