#pragma once
// A unit's ball. It is held inactive (with its collider off) until its unit falls and
// throws it; the trail shows only while it flies.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class Ball : public platform::Component {
public:
    void setTrail(platform::Ref<platform::GameObject> trail) { _trail = std::move(trail); }
    const platform::Ref<platform::GameObject>& trail() const { return _trail; }

    void OpenTrail();

private:
    platform::Ref<platform::GameObject> _trail;
};

}  // namespace tz::quarn::game
