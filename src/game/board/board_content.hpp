#pragma once
// The board's part of the game scene: the slot template and positions, the touch input
// that picks units up, the unit template, the landing and merge effects and the main
// camera over the board.
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class GridManager;
class InputManager;
class MergeManager;
class PlayerManager;

// The managers of the manager tree that the board's content sets up.
struct BoardManagers {
    platform::Ref<PlayerManager> playerManager;
    platform::Ref<GridManager> gridManager;
    platform::Ref<InputManager> inputManager;
    platform::Ref<MergeManager> mergeManager;
};

// Board geometry: slot k stands at column k % 5 and row k / 5, row 0 nearest the track.
inline constexpr float kSlotSpacingX = 1.0f;
inline constexpr float kSlotSpacingZ = 2.0f;
inline constexpr float kFrontRowZ = -2.0f;
inline constexpr int kBoardSlots = 15;

// Call inside the scene's build block, after the manager tree.
void buildBoardContent(platform::Scene& scene, const BoardManagers& tree);

}  // namespace tz::quarn::game
