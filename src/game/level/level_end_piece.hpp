#pragma once
// One row of stop slots. Only the slot that takes the next unit has its collider on, so
// arriving units fill the row front to back; once the last slot is taken, later units run
// through the whole row.
#include <cstdint>
#include <vector>

#include "game/app/balance.hpp"
#include "game/level/level_end_pieces.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/listeners.hpp"

namespace tz::quarn::game {

class LevelEndPiece : public platform::Component {
public:
    // What a unit earns for taking a slot, from the balance the engine plays (set on the
    // first frame).
    std::int32_t _slotMoney = EconomyBalance{}.stopSlotReward;

    // Raised each time a unit takes a slot of this row.
    platform::Listeners<> OnTriggerEnterLevelEnd;

    void setColliders(std::vector<platform::Ref<LevelEndPieces>> colliders) { _colliders = std::move(colliders); }
    const std::vector<platform::Ref<LevelEndPieces>>& Colliders() const { return _colliders; }
    // Index of the slot that takes the next unit.
    std::int32_t SlotIndex() const { return _levelEndCounter; }

    // A slot of this row reported a unit: it stops there, dances and earns its money.
    void OnSlotPlayer(Player& player);

protected:
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void setSlotCollider(std::size_t index, bool on);

    std::vector<platform::Ref<LevelEndPieces>> _colliders;
    std::vector<platform::ListenerId> _subscriptions;
    std::int32_t _levelEndCounter = 0;
};

}  // namespace tz::quarn::game
