#pragma once
// Reading the level templates from the asset folder, with the lines that say why a file is
// refused and what is played instead.
#include <cstddef>
#include <optional>
#include <vector>

#include "game/app/reload_notes.hpp"
#include "game/level/level_template.hpp"
#include "game/level/level_template_cache.hpp"
#include "platform/core/log.hpp"

namespace tz::quarn::game {

// Every template named by the index, in order; a file that cannot be read or breaks a
// rule is an empty entry, with one error line naming the file and the field, unless an
// earlier text of it was good in this session: that version stays (and a new refusal is
// noted in `notes`). Files read as before are not parsed again. Empty, with one error line
// saying why, when the index cannot be read, is refused or lists no file. The one template
// the cache is pinned to, when it is.
std::vector<std::optional<LevelTemplate>> loadLevelTemplates(platform::Log& log, LevelTemplateCache& cache,
                                                             ReloadNotes& notes);

// Up to `files` more of the templates the index names parsed into `cache` ahead of a load,
// which then finds them parsed (the page does it a few files a task, so that no task of its
// start is long); true while some are left. Silent: what a file is refused for is the
// load's to say, and it says it as ever.
bool parseLevelTemplatesAhead(LevelTemplateCache& cache, std::size_t files);

// Said after the line that names why no template of the folder can be played.
inline constexpr const char* kBuiltInLevelPlayed = "; the built-in level is played";

}  // namespace tz::quarn::game
