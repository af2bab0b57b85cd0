#pragma once
// The game scene: registered with the engine once, built afresh on every load.
#include "game/app/scene_paths.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class GameModel;

// Adds the scene "QuarnGame/Scenes/SC_Game" to the engine's registry, with the game's
// content (once per process) before it.
void registerGameScene(platform::Engine& engine);
// Fills an empty scene with the game's objects.
void buildGameScene(platform::Scene& scene);

// The game model of the scene's current load, or nullptr before its creation phase (or
// in another scene). For immediate reading only: the model goes with the scene.
GameModel* findGameModel(platform::Scene& scene);

}  // namespace tz::quarn::game
