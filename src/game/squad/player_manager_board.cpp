/*
 * Keeps the squad list and its subscriptions in step while units come and go. Both ways of
 * creating a unit end in AddPlayer, which records it in _players and _subscriptions; RemovePlayer
 * takes it out of both and asks the scene to destroy it. A bought unit is announced by broadcast
 * so that a slot can be found for it, while a saved one is tied to its given slot directly. Falls
 * arrive through the unit's OnDestroy notification and board removals through a message, and both
 * meet in RemovePlayer.
 */
#include <algorithm>

#include "game/app/game_messages.hpp"
#include "game/app/tutorial_stage.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"

namespace tz::quarn::game {

using framework::core::exactly;

void PlayerManager::Receive(const framework::core::BaseEventArgs& e) {
    if (exactly<CreateNewPlayerButtonEventArg>(e)) {
        InstantiatePlayer();
        // Runs after the purchase so that the new unit already counts towards the two the hint
        // needs.
        TutorialStep();
    } else if (auto* destroy = exactly<DestroyPlayerEventArgs>(e)) {
        if (Player* p = destroy->Player.get()) RemovePlayer(*p, true);
    } else if (auto* create = exactly<CreateNewPlayerOnStartEventArg>(e)) {
        if (AbsGrid* g = create->Grid.get()) InstantiatePlayer(create->Position, create->PlayerLevel, *g);
    } else if (exactly<StartGameEventArgs>(e)) {
        StartRun();
    } else if (auto* select = exactly<SelectPlayerEventArgs>(e)) {
        if (Player* p = select->Player.get()) HighlightMergeCandidates(*p);
    }
}

Player* PlayerManager::InstantiatePlayer() {
    Player* unit = _playerTemplate.valid() ? _playerTemplate.instantiateAs<Player>(scene()) : nullptr;
    if (!unit) {
        engine().log().error("PlayerManager: the unit template is missing or has no Player");
        return nullptr;
    }
    unit->SetLevel(1);
    AddPlayer(*unit);
    // A reference is kept across the broadcast instead of the raw pointer, because a receiver may
    // have the unit removed before the call returns.
    const platform::Ref<Player> handle = unit->ref<Player>();
    Broadcast(CreateNewPlayerEventArg(handle));
    // The board may have refused it; its object then waits for the end of the frame.
    return handle && !handle->gameObject().destroyRequested() ? handle.get() : nullptr;
}

Player* PlayerManager::InstantiatePlayer(const platform::Vec3& pos, std::int32_t level, AbsGrid& grid) {
    Player* unit = _playerTemplate.valid()
                       ? _playerTemplate.instantiateAs<Player>(scene(), pos, platform::identityRotation())
                       : nullptr;
    if (!unit) {
        engine().log().error("PlayerManager: the unit template is missing or has no Player");
        return nullptr;
    }
    // SetLevel turns a saved 0 into 1. The level has to be in place by the unit's first active
    // frame, when Player derives its look, health and damage from it.
    unit->SetLevel(level);
    unit->SetGrid(grid.ref<AbsGrid>());
    unit->SetStartPosition(pos);
    unit->SetColumn(grid.Column());
    AddPlayer(*unit);
    // Completes the link in both directions: HighlightMergeCandidates goes from a unit to its slot
    // and then asks the slot for its unit.
    grid.SetPlayer(unit->ref<Player>());
    return unit;
}

void PlayerManager::AddPlayer(Player& player) {
    _players.push_back(player.ref<Player>());
    Subscription s;
    s.player = player.ref<Player>();
    s.onDestroy = player.OnDestroy.add([this](Player& p, bool isMerge) { RemovePlayer(p, isMerge); });
    s.onMoneyTrigger = player.OnMoneyTrigger.add([this](std::int32_t money) { AddMoney(money); });
    s.onLevelEnd = player.OnLevelEnd.add([this] { LevelEndHandler(); });
    _subscriptions.push_back(std::move(s));
}

void PlayerManager::Unsubscribe(Player& player) {
    auto it = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                           [&player](const Subscription& s) { return s.player.address() == &player; });
    // A unit with no entry is left alone, so a repeated call for the same unit does nothing.
    if (it == _subscriptions.end()) return;
    player.OnDestroy.remove(it->onDestroy);
    player.OnMoneyTrigger.remove(it->onMoneyTrigger);
    player.OnLevelEnd.remove(it->onLevelEnd);
    _subscriptions.erase(it);
}

void PlayerManager::RemovePlayer(Player& player, bool isMerge) {
    if (!isMerge) {
        // The pass comes before the clean-up below, while the fallen unit still has its object and
        // ball to throw.
        player.FindPlayerForPass(_players);
        if (_players.size() <= 1) FindPlayerFailDistance(player.transform().position().z);
    }
    // Destroyed units read empty; drop them too so the list only names live units.
    std::erase_if(_players, [&player](const platform::Ref<Player>& p) { return !p || p.get() == &player; });
    // On a fall this runs inside the unit's own OnDestroy notification. From here on, another
    // Death of the same unit no longer reaches this manager.
    Unsubscribe(player);
    // The object has to outlast this call on a fall, since Player::UpdateHealth still works on the
    // unit after Death returns.
    scene().destroy(player.gameObject());
}

void PlayerManager::TutorialStep() {
    if (!_gameModel || _gameModel->Tutorial() != tutorial::kBought) return;
    Player* first = _players.size() > 0 ? _players[0].get() : nullptr;
    Player* second = _players.size() > 1 ? _players[1].get() : nullptr;
    platform::Camera* mainCamera = platform::Camera::main(scene());
    // A hint needs two units and a camera to point at them; the next purchase tries again.
    if (!first || !second || !mainCamera) return;
    // Moving the stage on makes the check at the top turn later purchases away, so the hint is not
    // asked for again.
    _gameModel->SetTutorial(tutorial::kMergeHintAsked);
    BroadcastUpward(TutorialMergeEventArgs(mainCamera->worldToScreenPoint(first->transform().position()),
                                           mainCamera->worldToScreenPoint(second->transform().position())));
}

void PlayerManager::HighlightMergeCandidates(Player& selected) {
    for (const auto& handle : _players) {
        Player* unit = handle.get();
        // Equals are matched by bought level, without caught balls. With levels 2, 3 and 2,
        // picking up the first unit lights only the slot of the third.
        if (!unit || unit->Level() != selected.Level()) continue;
        AbsGrid* grid = unit->Grid().get();
        // Skips units without a slot, and the slot that holds the picked-up unit itself.
        if (!grid || grid->Player().get() == &selected) continue;
        grid->SetSurfaceColor(grid->SelectedColor());
    }
}

// The handlers capture this manager, so units that outlive it must lose them here; units already
// gone read empty and are passed over.
void PlayerManager::onDestroy() {
    for (Subscription& s : _subscriptions) {
        if (Player* p = s.player.get()) {
            p->OnDestroy.remove(s.onDestroy);
            p->OnMoneyTrigger.remove(s.onMoneyTrigger);
            p->OnLevelEnd.remove(s.onLevelEnd);
        }
    }
    _subscriptions.clear();
}

}  // namespace tz::quarn::game
