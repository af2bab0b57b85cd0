/*
 * Climbs from the given object through its parents; a disabled Selectable does not end the climb,
 * so an enabled one above still counts.
 */
#include "platform/input/selectable.hpp"

#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {

GameObject* selectableOwner(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        auto* s = t->gameObject().getComponent<Selectable>();
        if (s && s->isActiveAndEnabled()) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace tz::quarn::platform
