#pragma once
// One stop slot of the level end: a trigger that tells its row which unit came in.
#include "game/squad/player.hpp"
#include "platform/core/component.hpp"
#include "platform/core/listeners.hpp"

namespace tz::quarn::game {

class LevelEndPieces : public platform::Component {
public:
    // Raised with the unit whose own collider entered the slot.
    platform::Listeners<Player&> OnTriggerPlayer;

    void onTriggerEnter(platform::Collider& mine, platform::Collider& other) override;
};

}  // namespace tz::quarn::game
