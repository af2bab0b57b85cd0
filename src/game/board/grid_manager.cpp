/*
 * Builds the slots shortly after the first frame and afterwards answers purchases. The layout
 * creates slots in id order and broadcasts a request for a unit wherever a level is saved. A
 * purchase arrives as an event carrying a unit that already exists, so SetPlayerPosition either
 * gives it a slot and charges for it or broadcasts its destruction. Both paths depend on the
 * slots' full flags, and the order of _gridsList decides which free slot is taken first.
 */
#include "game/app/balance_cache.hpp"
#include "game/board/grid_manager.hpp"

#include "game/app/effect_lift.hpp"
#include "game/app/game_messages.hpp"
#include "game/app/shared_sound.hpp"
#include "game/content/sounds.hpp"
#include "game/content/animations.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/tween/tween_system.hpp"

namespace tz::quarn::game {

using framework::core::exactly;

void GridManager::Receive(const framework::core::BaseEventArgs& e) {
    if (auto* created = exactly<CreateNewPlayerEventArg>(e)) {
        if (Player* p = created->Player.get()) SetPlayerPosition(*p);
    } else if (exactly<UnSelectPlayerEventArgs>(e)) {
        UnSelectGrids();
    }
}

// The price is read before the layout is scheduled, so it is set by the time units can be placed.
// The delayed call captures this, hence the link to this manager.
void GridManager::onFirstFrame() {
    _buyPlayerMoney = BalanceCache::of(engine()).current().economy.unitPrice;
    // Real time: the layout must not wait for a paused game.
    scene()
        .system<platform::TweenSystem>()
        .delayedCall(
            kLayoutDelay,
            [this] {
                if (_gameModel) InstantiateGrid(_gameModel->GridLevel());
            },
            true)
        .linkTo(*this);
}

// Ids run on from _gridId, so a second call would append rows instead of rebuilding the board.
// With five columns, row 1, column 2 of the first call gets id 7.
void GridManager::InstantiateGrid(std::int32_t gridLevel) {
    platform::PrefStore& store = engine().get<platform::PrefStore>();
    for (std::int32_t row = 0; row < gridLevel; ++row) {
        for (std::int32_t column = 0; column < kBoardColumns; ++column) {
            const auto index = static_cast<std::size_t>(_gridId);
            platform::Transform* at = index < _gridPositions.size() ? _gridPositions[index].get() : nullptr;
            if (!at || !_gridTemplate.valid()) {
                engine().log().error("GridManager: no slot position or template for slot " + std::to_string(_gridId));
                return;
            }
            Grid* grid = _gridTemplate.instantiateAs<Grid>(scene(), at->position(), platform::identityRotation(),
                                                           _gridParent.get());
            if (!grid) {
                engine().log().error("GridManager: the slot template has no Grid");
                return;
            }
            // While the flag reads 0, the slot being built is given a level 1 unit. This has to be
            // stored before CheckInstantiatePlayer reads the level below.
            if (store.getInt(saved_keys::kFirstStart) == 0) {
                store.setInt(saved_keys::kFirstStart, 1);
                store.setInt(Grid::PlayerLevelKey(_gridId), 1);
            }
            grid->Setup(_gridId, column);
            AddGridToList(*grid);
            ++_gridId;
            CheckInstantiatePlayer(*grid);
        }
    }
}

void GridManager::AddGridToList(Grid& grid) { _gridsList.push_back(grid.ref<Grid>()); }

// Level 0 means an empty slot. Otherwise the slot is marked full after the request, so that a
// later purchase passes over it.
void GridManager::CheckInstantiatePlayer(Grid& grid) {
    const std::int32_t level = grid.PlayerLevel();
    if (level == 0) return;
    Broadcast(CreateNewPlayerOnStartEventArg(grid.transform().position(), level, grid.ref<Grid>()));
    grid.SetIsFull(true);
}

std::int32_t GridManager::FullCount() const {
    std::int32_t full = 0;
    for (const auto& g : _gridsList) {
        if (const Grid* grid = g.get(); grid && grid->IsFull()) ++full;
    }
    return full;
}

Grid* GridManager::FirstFreeGrid() const {
    for (const auto& g : _gridsList) {
        if (Grid* grid = g.get(); grid && !grid->IsFull()) return grid;
    }
    return nullptr;
}

// Money equal to the price is enough. Without a model, or before the layout has made slots, no
// slot is found and the unit is given up without a charge.
void GridManager::SetPlayerPosition(Player& player) {
    Grid* free = nullptr;
    if (_gameModel && _gameModel->TotalMoney() >= _buyPlayerMoney && FullCount() < kMaxFullSlots) {
        free = FirstFreeGrid();
    }
    if (!free) {
        Broadcast(DestroyPlayerEventArgs(player.ref<Player>()));
        return;
    }
    const platform::Vec3 at = free->transform().position();
    player.transform().setPosition(at);
    player.SetStartPosition(at);
    player.SetColumn(free->Column());
    platform::spawnEffect(scene(), _instantiatedParticle, at + kEffectLift);
    if (auto* sound = findSharedSound(scene()).get()) sound->playOneShot(platform::AudioClip(sounds::kBuy));
    // The amount is a change to the balance, so a price of 50 is sent as -50.
    BroadcastUpward(UpdateMoneyEventArgs(-_buyPlayerMoney));
    // Marking the slot full makes the next purchase look further along the list.
    free->Setup(player, player.Level(), true);
    // The bought unit lands on its slot with a squash and a stretch.
    player.PlayAnimation(animations::kLand);
}

void GridManager::UnSelectGrids() {
    for (const auto& g : _gridsList) {
        if (Grid* grid = g.get()) grid->SetSurfaceColor(grid->UnselectedColor());
    }
}

}  // namespace tz::quarn::game
