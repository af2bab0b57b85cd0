/*
 * Runs one row of stop slots: a slot reports a Player, the row halts and rewards it, moves the
 * active collider to the next slot and informs its own listeners. Slots must be set before the
 * first frame, when the subscriptions are made.
 */
#include "game/level/level_end_piece.hpp"

#include "game/app/balance_cache.hpp"
#include "game/content/animations.hpp"
#include "platform/core/engine.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace tz::quarn::game {

void LevelEndPiece::onFirstFrame() {
    _slotMoney = BalanceCache::of(engine()).current().economy.stopSlotReward;
    for (const auto& slot : _colliders) {
        LevelEndPieces* s = slot.get();
        // The 0 for a missing slot keeps ids and slots at matching indices.
        _subscriptions.push_back(s ? s->OnTriggerPlayer.add([this](Player& p) { OnSlotPlayer(p); }) : 0);
    }
}

void LevelEndPiece::onDestroy() {
    for (std::size_t i = 0; i < _colliders.size() && i < _subscriptions.size(); ++i) {
        if (LevelEndPieces* s = _colliders[i].get()) s->OnTriggerPlayer.remove(_subscriptions[i]);
    }
    _subscriptions.clear();
}

void LevelEndPiece::setSlotCollider(std::size_t index, bool on) {
    if (index >= _colliders.size()) return;
    if (LevelEndPieces* slot = _colliders[index].get()) {
        if (auto* col = slot->gameObject().getComponent<platform::Collider>()) col->setEnabled(on);
    }
}

void LevelEndPiece::OnSlotPlayer(Player& player) {
    player.OpenColliderTrigger();
    player.KillMoveTween();
    player.PlayAnimation(animations::kTwerk);
    player.OnMoneyTriggerHandler(_slotMoney);
    // Always the current slot, whichever reported: only it has its collider on.
    const auto current = static_cast<std::size_t>(_levelEndCounter);
    setSlotCollider(current, false);
    // With three slots the index goes 0, 1, 2 and then stays at 2, with the last collider off and
    // none left to enable.
    if (current + 1 < _colliders.size()) {
        setSlotCollider(current + 1, true);
        ++_levelEndCounter;
    }
    OnTriggerEnterLevelEnd.invoke();
}

}  // namespace tz::quarn::game
