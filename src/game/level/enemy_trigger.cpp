/*
 * Reacts to a unit entering the volume by clearing its hit flag and starting its hit animation; no
 * health changes here.
 */
#include "game/level/enemy_trigger.hpp"

#include "game/content/animations.hpp"
#include "game/content/physics_layers.hpp"
#include "game/squad/player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/layers.hpp"

namespace tz::quarn::game {

void EnemyTrigger::onTriggerEnter(platform::Collider& mine, platform::Collider& other) {
    (void)mine;
    platform::GameObject& object = other.gameObject();
    // Filters by layer first; the component check below then skips objects on that layer that have
    // no Player.
    if (object.layer() != platform::layerNumber(layers::kPlayerName)) return;
    if (Player* player = object.getComponent<Player>()) {
        player->SetIsHitEnemy(false);
        player->PlayAnimation(animations::kHit);
    }
}

}  // namespace tz::quarn::game
