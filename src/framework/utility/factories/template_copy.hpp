#pragma once
// The copy step both factory forms share: a fresh, inactive copy of a template at the
// origin, handing back the asked component of its root.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/prefab.hpp"

namespace tz::quarn::framework::utility::factories::detail {

// `parent` is only used within this call. An empty handle comes back, with an error in
// the log, when the template cannot be copied or its root lacks the asked component; a
// copy that lacks it is removed again rather than left behind in the scene.
template <class TItem>
platform::Ref<TItem> copyTemplate(platform::Component& factory, const platform::Prefab& prefab,
                                  platform::Transform* parent) {
    platform::Log& log = factory.engine().log();
    if (!prefab.valid()) {
        log.error("[" + factory.className() + "] has no template to copy");
        return {};
    }
    platform::GameObject& copy =
        prefab.instantiate(factory.scene(), platform::Vec3(0.0f), platform::identityRotation(), parent);
    platform::Ref<platform::GameObject> alive = copy.ref();
    copy.transform().setLocalScale(platform::Vec3(1.0f));
    copy.setActive(false);
    if (!alive || copy.destroyRequested()) return {};
    TItem* item = copy.template getComponent<TItem>();
    if (!item) {
        log.error("[" + factory.className() + "] template \"" + prefab.name() + "\" has no item component");
        factory.scene().destroy(copy);
        return {};
    }
    return platform::Ref<TItem>(item, dynamic_cast<platform::Component&>(*item).watch());
}

}  // namespace tz::quarn::framework::utility::factories::detail
