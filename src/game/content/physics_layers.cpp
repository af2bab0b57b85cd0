/*
 * Binds the four layer numbers to their names, which is what lets EnemyTrigger look up a layer by
 * name.
 */
#include "game/content/physics_layers.hpp"

#include "platform/physics/layers.hpp"

namespace tz::quarn::game::layers {

void registerLayers() {
    platform::nameLayer(kSlot, kSlotName);
    platform::nameLayer(kPlayer, kPlayerName);
    platform::nameLayer(kEnemy, kEnemyName);
    platform::nameLayer(kBall, kBallName);
}

}  // namespace tz::quarn::game::layers
