#pragma once
// How a unit carries its body, on top of the rules and never feeding back into them: it
// faces the player while it stands on the board or dances at the level end and turns to
// run when its wave starts; held by a finger it hangs well above whatever stands under
// it; its ball sits in its hand; its badge floats over its head, however tall its level
// makes it. Only the look's own child objects move: the unit's own position, its collider
// and its balls' positions stay what the rules make them. Runs on game time, so a pause
// freezes it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class Player;

class UnitLook : public platform::Component {
public:
    struct Parts {
        platform::Ref<platform::GameObject> bodies;  // the holder of the body models
        platform::Ref<platform::GameObject> badge;   // the level badge
        platform::Ref<platform::GameObject> label;   // the level on it, just in front
        std::vector<platform::Ref<platform::GameObject>> balls;
    };
    void setParts(Parts parts) { parts_ = std::move(parts); }

    // How far above the height the finger holds it at a held unit is drawn.
    static constexpr float kHeldLift = 0.9f;
    // Gap between the top of the body and the middle of the badge.
    static constexpr float kBadgeGap = 0.38f;

    // The turn of the body about the vertical (0: running along +z, 180: facing the camera)
    // and the lift it is drawn with now.
    float facingDegrees() const { return facing_; }
    float lift() const { return lift_; }

protected:
    void onFirstFrame() override;
    void onLateFrame() override;

private:
    float targetFacing(const Player& unit) const;
    float targetLift() const;
    void place(const Player& unit);

    Parts parts_;
    float facing_ = 0.0f;
    float lift_ = 0.0f;
};

}  // namespace tz::quarn::game
