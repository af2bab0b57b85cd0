#pragma once
// The level content of the game scene: the level templates read from the asset folder and
// turned into prefabs for the level manager, and the shared sound object the hazards,
// pickups and level end play through.
#include <optional>
#include <string>
#include <vector>

#include "game/app/reload_notes.hpp"
#include "game/level/level_template.hpp"
#include "game/level/level_template_cache.hpp"
#include "platform/core/log.hpp"
#include "platform/core/prefab.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class LevelManager;

// Every template named by the index, in order; a file that cannot be read or breaks a
// rule is an empty entry, with one error line naming the file and the field, unless an
// earlier text of it was good in this session: that version stays (and a new refusal is
// noted in `notes`). Files read as before are not parsed again. Empty, with one error line
// saying why, when the index cannot be read, is refused or lists no file. The one template
// the cache is pinned to, when it is.
std::vector<std::optional<LevelTemplate>> loadLevelTemplates(platform::Log& log, LevelTemplateCache& cache,
                                                             ReloadNotes& notes);

// The template index of the built-in level, which is not in the list.
inline constexpr std::int32_t kBuiltInLevelIndex = -1;

// The colour a hazard shows most of: an enemy's head, a crate or an iron block, bricks.
platform::Color hazardColor(const HazardSpec& hazard);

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
