#pragma once
// The board's part of the game scene: the slot template and positions, the touch input
// that picks units up, the unit template, the landing and merge effects and the main
// camera over the board.
#include "game/app/board_shape.hpp"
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

// Board geometry (the board's shape is game/app/board_shape.hpp): the spacing of the slots
// and where the front row stands.
inline constexpr float kSlotSpacingX = 1.0f;
inline constexpr float kSlotSpacingZ = 2.0f;
inline constexpr float kFrontRowZ = -2.0f;

// Call inside the scene's build block, after the manager tree.
void buildBoardContent(platform::Scene& scene, const BoardManagers& tree);

}  // namespace tz::quarn::game
