/*
 * Follows one held unit from press to release and decides what its drop means. A press remembers
 * the selected unit's transform; a release casts a ray from it to find a slot, then passes through
 * IsOnGridPlayerNull, IsPlayerEqual and IsPlayerLevelEqual until one outcome applies. Moves and
 * swaps are carried out here, while a merge is only requested by broadcast. Unit and slot refer to
 * each other, so a move has to update both sides, along with the unit's column and start position.
 */
#include "game/board/input_manager.hpp"

#include "game/app/game_messages.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/layers.hpp"
#include "platform/physics/physics_world.hpp"

namespace tz::quarn::game {

// Unbinding comes first because the tokens belong to the current reporters, which can no longer be
// reached once the parts are replaced.
void InputManager::setParts(InputManagerParts parts) {
    Unbind();
    WithParts::setParts(std::move(parts));
    if (platform::FingerDownReporter* down = _fingerDown.get()) {
        _fingerDownToken = down->subscribe([this](const platform::Finger& f) { OnFingerDown(f); });
    }
    if (platform::FingerUpReporter* up = _fingerUp.get()) {
        _fingerUpToken = up->subscribe([this](const platform::Finger& f) { OnFingerUp(f); });
    }
}

void InputManager::Unbind() {
    if (platform::FingerDownReporter* down = _fingerDown.get()) down->unsubscribe(_fingerDownToken);
    if (platform::FingerUpReporter* up = _fingerUp.get()) up->unsubscribe(_fingerUpToken);
    _fingerDownToken = _fingerUpToken = 0;
}

// The subscribed callbacks capture this, so they must be removed before the manager goes away.
void InputManager::onDestroy() { Unbind(); }

void InputManager::Receive(const framework::core::BaseEventArgs& e) {
    if (framework::core::exactly<StartGameEventArgs>(e)) DisableSelection();
}

// The reporters stay bound, so a unit already held when the run starts is still dropped through
// OnFingerUp.
void InputManager::DisableSelection() {
    if (platform::SelectByFinger* select = _selectByFinger.get()) select->setEnabled(false);
}

// Only the first selected object counts. A press that finds no unit leaves _selectedObject
// unchanged and broadcasts nothing.
void InputManager::OnFingerDown(const platform::Finger& finger) {
    (void)finger;
    platform::SelectByFinger* select = _selectByFinger.get();
    if (!select) return;
    const auto selection = select->selection();
    if (selection.empty()) return;
    platform::GameObject* picked = selection.front().get();
    Player* player = picked ? picked->getComponent<Player>() : nullptr;
    // Only units are selectable on this board; anything else is not ours to move.
    if (!player) return;
    _selectedObject = picked->transform().ref();
    Broadcast(SelectPlayerEventArgs(player->ref<Player>()));
}

void InputManager::OnFingerUp(const platform::Finger& finger) {
    (void)finger;
    if (_selectedObject) {
        platform::Transform& held = *_selectedObject;
        // Cleared before the drop is resolved, so handlers of the resulting events see nothing
        // held. The ray therefore starts from the local reference, as ThrowRay would now return
        // nullptr.
        _selectedObject.reset();
        if (Player* player = held.gameObject().getComponent<Player>()) {
            Grid* grid = ThrowRayFrom(held);
            if (!grid) {
                player->SetDefaultPosition();
            } else {
                IsOnGridPlayerNull(*player, grid->Player().get(), *grid);
            }
        }
    }
    // Sent on each release, even when nothing was held, so the slots' highlight is cleared in
    // either case.
    Broadcast(UnSelectPlayerEventArgs());
}

Grid* InputManager::ThrowRay() const {
    platform::Transform* held = _selectedObject.get();
    return held ? ThrowRayFrom(*held) : nullptr;
}

Grid* InputManager::ThrowRayFrom(const platform::Transform& held) const {
    const platform::Vec3 p = held.position();
    // Straight down while the unit is below height 10; from higher up it points upward and
    // finds no slot.
    const platform::Vec3 direction(0.0f, p.y - kRayLength, 0.0f);
    // The mask limits hits to slots, so units between the held one and the board do not block the
    // ray. From height 0.5 the direction's y is -9.5.
    const auto hit = scene().system<platform::PhysicsWorld>().raycast(p, direction, kRayLength,
                                                                       platform::layerBit(kSlotLayer));
    if (!hit) return nullptr;
    platform::Collider* collider = hit->collider.get();
    return collider ? collider->gameObject().getComponent<Grid>() : nullptr;
}

void InputManager::IsOnGridPlayerNull(Player& selectedPlayer, Player* onGridPlayer, Grid& grid) {
    if (onGridPlayer) {
        IsPlayerEqual(selectedPlayer, *onGridPlayer);
        return;
    }
    selectedPlayer.SetStartPosition(grid.transform().position());
    selectedPlayer.SetDefaultPosition();
    // The old slot must be emptied before Setup links the unit to the new one; afterwards Grid()
    // would name the new slot and the reset would clear that instead.
    if (AbsGrid* old = selectedPlayer.Grid().get()) old->ResetGrid();
    selectedPlayer.SetColumn(grid.Column());
    grid.Setup(selectedPlayer, selectedPlayer.Level(), true);
}

void InputManager::IsPlayerEqual(Player& selectedPlayer, Player& onGridPlayer) {
    if (&selectedPlayer == &onGridPlayer) {
        selectedPlayer.SetDefaultPosition();
        return;
    }
    IsPlayerLevelEqual(selectedPlayer, onGridPlayer);
}

// Level 2 dropped on level 3 swaps, and 3 on 3 asks for a merge if 3 is below _maxLevel. Two units
// at the maximum stay apart and the held one goes back.
void InputManager::IsPlayerLevelEqual(Player& selectedPlayer, Player& onGridPlayer) {
    if (selectedPlayer.Level() != onGridPlayer.Level()) {
        SwapPlayers(selectedPlayer, onGridPlayer);
    } else if (selectedPlayer.Level() < _maxLevel) {
        // Neither unit is used after this broadcast, because the merge asks for both to be
        // destroyed.
        Broadcast(PrepareMergePlayersEventArgs(selectedPlayer.ref<Player>(), onGridPlayer.ref<Player>()));
    } else {
        selectedPlayer.SetDefaultPosition();
    }
}

// Both slots are looked up before any link changes, since Grid() gives the other slot once SetGrid
// has run. If a level 2 unit from slot 3 lands on a level 4 unit in slot 8, slot 8 ends with level
// 2 and slot 3 with level 4. The full flags need no change, as both slots remain occupied.
void InputManager::SwapPlayers(Player& selectedPlayer, Player& onGridPlayer) {
    AbsGrid* gA = selectedPlayer.Grid().get();
    AbsGrid* gB = onGridPlayer.Grid().get();
    // Both units stand on slots in the board phase; without both there is nothing to
    // exchange, so the held unit just goes back.
    if (!gA || !gB) {
        selectedPlayer.SetDefaultPosition();
        return;
    }
    selectedPlayer.SetGrid(gB->ref<AbsGrid>());
    onGridPlayer.SetGrid(gA->ref<AbsGrid>());
    // Start positions are exchanged before SetDefaultPosition, which would otherwise send the
    // units back to the places they came from.
    selectedPlayer.SetStartPosition(gB->transform().position());
    onGridPlayer.SetStartPosition(gA->transform().position());
    selectedPlayer.SetDefaultPosition();
    onGridPlayer.SetDefaultPosition();
    gB->SetPlayer(selectedPlayer.ref<Player>());
    gA->SetPlayer(onGridPlayer.ref<Player>());
    gB->SetPlayerLevel(selectedPlayer.Level());
    gA->SetPlayerLevel(onGridPlayer.Level());
    onGridPlayer.SetColumn(gA->Column());
    selectedPlayer.SetColumn(gB->Column());
}

}  // namespace tz::quarn::game
