/*
 * Counts the reports of the stop rows through listeners added on the first frame and removed on
 * destruction, and tells each Player crossing the finish trigger that it has arrived.
 */
#include "game/level/level_end.hpp"

#include "game/squad/player.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace tz::quarn::game {

void LevelEnd::onFirstFrame() {
    for (const auto& piece : _levelEndPieces) {
        LevelEndPiece* p = piece.get();
        // A missing row still stores 0, keeping ids and rows at matching indices for onDestroy.
        _subscriptions.push_back(p ? p->OnTriggerEnterLevelEnd.add([this] { ++_levelEndCounter; }) : 0);
    }
}

void LevelEnd::onDestroy() {
    for (std::size_t i = 0; i < _levelEndPieces.size() && i < _subscriptions.size(); ++i) {
        if (LevelEndPiece* p = _levelEndPieces[i].get()) p->OnTriggerEnterLevelEnd.remove(_subscriptions[i]);
    }
    _subscriptions.clear();
}

void LevelEnd::onTriggerEnter(platform::Collider& mine, platform::Collider& other) {
    (void)mine;
    if (Player* player = other.gameObject().getComponent<Player>()) player->OnLevelEndHandler();
}

}  // namespace tz::quarn::game
