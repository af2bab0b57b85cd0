/*
 * Turns a collider entering the slot into a report of its unit, ignoring colliders whose object
 * has no Player.
 */
#include "game/level/level_end_pieces.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace tz::quarn::game {

void LevelEndPieces::onTriggerEnter(platform::Collider& mine, platform::Collider& other) {
    (void)mine;
    if (Player* player = other.gameObject().getComponent<Player>()) OnTriggerPlayer.invoke(*player);
}

}  // namespace tz::quarn::game
