#pragma once
// Lays out the board and keeps the saved squad slot by slot: restores it at every scene
// load, places bought units on the lowest free slot and charges them, and clears the
// merge-candidate highlight when a unit is let go.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base_manager.hpp"
#include "game/app/balance.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/game_model.hpp"
#include "game/app/saved_keys.hpp"
#include "game/board/grid.hpp"
#include "game/squad/player.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/particles/particle_effect.hpp"

namespace tz::quarn::game {

class GridManager : public framework::core::BaseManager {
public:
    // The price of a unit, from the balance the engine plays (set on the first frame).
    std::int32_t _buyPlayerMoney = EconomyBalance{}.unitPrice;
    // A purchase is refused once this many slots are full, whatever the board's size.
    static constexpr std::int32_t kMaxFullSlots = kBoardSlots;
    // Real seconds between the first frame and the layout.
    static constexpr float kLayoutDelay = 0.02f;

    void InjectModel(const std::shared_ptr<GameModel>& gameModel) { _gameModel = gameModel; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    // Scene content.
    void setGridTemplate(platform::Prefab slotTemplate) { _gridTemplate = std::move(slotTemplate); }
    void setGridParent(platform::Ref<platform::Transform> parent) { _gridParent = std::move(parent); }
    void setGridPositions(std::vector<platform::Ref<platform::Transform>> positions) {
        _gridPositions = std::move(positions);
    }
    void setInstantiatedParticle(platform::ParticleEffect effect) { _instantiatedParticle = std::move(effect); }
    const platform::ParticleEffect& instantiatedParticle() const { return _instantiatedParticle; }

    // The slots in id order; empty until the layout has run.
    const std::vector<platform::Ref<Grid>>& GridsList() const { return _gridsList; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;

    // Lays out `gridLevel` rows of five slots and restores their units.
    void InstantiateGrid(std::int32_t gridLevel);
    void AddGridToList(Grid& grid);
    // Asks for the saved unit of `grid`, if one is saved.
    void CheckInstantiatePlayer(Grid& grid);
    // Puts a bought unit on the first free slot and charges it, or has it destroyed.
    void SetPlayerPosition(Player& player);
    // Every slot back to its unselected colour.
    void UnSelectGrids();

protected:
    // Schedules the board's layout shortly after the first frame.
    void onFirstFrame() override;

private:
    Grid* FirstFreeGrid() const;
    std::int32_t FullCount() const;

    std::shared_ptr<GameModel> _gameModel;
    std::int32_t _gridId = 0;
    platform::Prefab _gridTemplate;
    std::vector<platform::Ref<Grid>> _gridsList;
    platform::Ref<platform::Transform> _gridParent;
    std::vector<platform::Ref<platform::Transform>> _gridPositions;
    platform::ParticleEffect _instantiatedParticle;
};

}  // namespace tz::quarn::game
