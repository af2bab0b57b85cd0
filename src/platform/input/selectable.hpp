#pragma once
// Marks an object (with its children's colliders) as one a finger can pick.
#include "platform/core/component.hpp"

namespace tz::quarn::platform {

class GameObject;

class Selectable : public Component {};

// The object that makes this collider's object pickable: itself or the nearest parent with
// an enabled Selectable; nullptr when there is none.
GameObject* selectableOwner(GameObject& object);

}  // namespace tz::quarn::platform
