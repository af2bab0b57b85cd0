#pragma once
// The level content of the game scene: the level templates turned into prefabs for the
// level manager, and the shared sound object the hazards, pickups and level end play
// through. Reading the templates is level_loading, building their parts hazard_builders
// and track_builders, their look level_looks.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/level/level_template.hpp"
#include "platform/core/log.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class LevelManager;

// The template index of the built-in level, which is not in the list.
inline constexpr std::int32_t kBuiltInLevelIndex = -1;

// The prefab that places `level` (made from template number `index` of the list).
platform::Prefab levelPrefab(const LevelTemplate& level, std::int32_t index);

// One prefab per template; a refused one is replaced by the first valid template, so the
// level numbers keep their templates. When no template is valid (or there is none), the
// one prefab of the built-in level, so that a run always has a level end.
std::vector<platform::Prefab> levelPrefabs(const std::vector<std::optional<LevelTemplate>>& templates,
                                           platform::Log& log);

// Inside the scene's build block: the shared sound and the level manager's templates.
void buildLevelContent(platform::Scene& scene, const platform::Ref<LevelManager>& levelManager);

}  // namespace tz::quarn::game
