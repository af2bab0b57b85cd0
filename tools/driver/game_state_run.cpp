/*
 * Tells whether the squad has come to rest by checking the run state of the units that
 * PlayerManager holds.
 */
#include "driver/game_state.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::tools {

// One unit running or stepping back makes it false. Stopped counts as idle, and so does a game
// without a scene, manager or units.
bool isSquadIdle(platform::Engine& engine) {
    platform::Scene* scene = engine.scene();
    platform::GameObject* o = scene ? scene->find("PlayerManager") : nullptr;
    const auto* players = o ? o->getComponent<game::PlayerManager>() : nullptr;
    if (!players) return true;
    for (const auto& ref : players->Players()) {
        const game::Player* unit = ref.get();
        if (!unit) continue;
        const game::Player::RunState state = unit->runState();
        if (state == game::Player::RunState::Running || state == game::Player::RunState::SteppingBack) return false;
    }
    return true;
}

}  // namespace tz::quarn::tools
