#pragma once
// Get-or-add and remove of one component type on a scene object.
#include <type_traits>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::framework::utility {

class GetOrAddComponentUtility {
public:
    GetOrAddComponentUtility() = delete;

    // The object's first component of type T, or a new one when it has none (one whose
    // removal is pending counts as none).
    template <class T>
    static T& GetOrAddComponent(platform::GameObject& child) {
        static_assert(std::is_base_of_v<platform::Component, T> && std::is_default_constructible_v<T>);
        if (T* existing = child.getComponent<T>()) return *existing;
        return child.addComponent<T>();
    }

    // Destroys the object's first component of type T at the end of the frame, if it has one.
    template <class T>
    static void RemoveComponent(platform::GameObject& child) {
        static_assert(std::is_base_of_v<platform::Component, T>);
        if (T* existing = child.getComponent<T>()) child.scene().destroy(*existing);
    }
};

}  // namespace tz::quarn::framework::utility
