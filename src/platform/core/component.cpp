/*
 * Forwards a component's questions to its owning object and scene, so owner_ must be set before
 * these calls.
 */
#include "platform/core/component.hpp"

#include <typeinfo>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_name.hpp"

namespace tz::quarn::platform {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Runs after enabled_ has changed, so that isActiveAndEnabled() already gives the new answer.
    owner_->scene().syncHooks(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

// typeid on a polymorphic object yields its most-derived class.
std::string Component::className() const { return shortClassName(typeid(*this).name()); }

}  // namespace tz::quarn::platform
