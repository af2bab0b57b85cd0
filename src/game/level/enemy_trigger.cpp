#include "game/level/enemy_trigger.hpp"

#include "game/squad/player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/layers.hpp"

namespace tz::quarn::game {

void EnemyTrigger::onTriggerEnter(platform::Collider& mine, platform::Collider& other) {
    (void)mine;
    platform::GameObject& object = other.gameObject();
    if (object.layer() != platform::layerNumber("Player")) return;
    if (Player* player = object.getComponent<Player>()) {
        player->SetIsHitEnemy(false);
        player->PlayAnimation("Hit");
    }
}

}  // namespace tz::quarn::game
