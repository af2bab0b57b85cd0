#pragma once
// A unit's ball. It is held inactive (with its collider off) until its unit falls and
// throws it; the trail shows only while it flies. Its look is a child of its own, which
// its unit's look may hold in the unit's hand while the ball rides on it: the ball's own
// place, where the rules throw it from, stays where the unit template puts it.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class Ball : public platform::Component {
public:
    void setTrail(platform::Ref<platform::GameObject> trail) { _trail = std::move(trail); }
    const platform::Ref<platform::GameObject>& trail() const { return _trail; }
    void setLook(platform::Ref<platform::GameObject> look) { _look = std::move(look); }
    const platform::Ref<platform::GameObject>& look() const { return _look; }

    // Starts the flight: the trail shows and the look leaves the hand for the ball itself.
    void OpenTrail();
    // Draws the ball at this world point (a hand) while it rides on its unit.
    void HoldLookAt(const platform::Vec3& world);

private:
    platform::Ref<platform::GameObject> _trail;
    platform::Ref<platform::GameObject> _look;
};

}  // namespace tz::quarn::game
