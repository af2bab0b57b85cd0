#pragma once
// Turns finger presses and releases on the board into moves: pick a unit up, and on
// release put it back, move it to an empty slot, swap it with a unit of another level or
// ask for a merge with one of the same level.
#include <cstdint>

#include "framework/core/base_manager.hpp"
#include "game/app/board_shape.hpp"
#include "game/board/grid.hpp"
#include "game/content/physics_layers.hpp"
#include "game/squad/player.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/finger.hpp"
#include "platform/input/finger_callbacks.hpp"
#include "platform/input/finger_reporters.hpp"
#include "platform/input/select_by_finger.hpp"

namespace tz::quarn::game {

struct InputManagerParts {
    platform::Ref<platform::FingerDownReporter> _fingerDown;
    platform::Ref<platform::FingerUpReporter> _fingerUp;
    platform::Ref<platform::SelectByFinger> _selectByFinger;
};

class InputManager : public framework::core::BaseManager, public platform::WithParts<InputManagerParts> {
public:
    // Two units of this level do not merge.
    static constexpr std::int32_t _maxLevel = kMaxUnitLevel;
    // The slot ray: straight down from the held unit, this long, against the slot layer.
    static constexpr float kRayLength = 10.0f;
    static constexpr int kSlotLayer = layers::kSlot;

    // Takes the parts as every scene object does, and binds the reporters to OnFingerDown /
    // OnFingerUp (letting go of the earlier ones).
    void setParts(InputManagerParts parts);
    // The held unit's transform, or empty when nothing is held.
    const platform::Ref<platform::Transform>& selectedObject() const { return _selectedObject; }

    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override;
    // The run has started: no unit can be picked up any more.
    void DisableSelection();

    void OnFingerDown(const platform::Finger& finger);
    void OnFingerUp(const platform::Finger& finger);

    // The slot under the held unit, or nullptr.
    Grid* ThrowRay() const;
    void IsOnGridPlayerNull(Player& selectedPlayer, Player* onGridPlayer, Grid& grid);
    void IsPlayerEqual(Player& selectedPlayer, Player& onGridPlayer);
    void IsPlayerLevelEqual(Player& selectedPlayer, Player& onGridPlayer);
    void SwapPlayers(Player& selectedPlayer, Player& onGridPlayer);

protected:
    void onDestroy() override;

private:
    void Unbind();
    Grid* ThrowRayFrom(const platform::Transform& held) const;

    platform::Ref<platform::Transform> _selectedObject;
    platform::ListenerId _fingerDownToken{};
    platform::ListenerId _fingerUpToken{};
};

}  // namespace tz::quarn::game
