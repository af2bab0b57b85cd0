/*
 * Finds an engine's template cache or installs it when there is none, and hands template text to
 * the last-good store with parseLevelTemplate as parser.
 */
#include "game/level/level_template_cache.hpp"

#include <memory>
#include <utility>

namespace tz::quarn::game {

LevelTemplateCache& LevelTemplateCache::of(platform::Engine& engine) {
    if (auto* cache = engine.find<LevelTemplateCache>()) return *cache;
    return engine.install(std::make_unique<LevelTemplateCache>());
}

LevelTemplateCache::Read LevelTemplateCache::parse(const std::string& name, std::string text) {
    return files_.read(name, std::move(text), parseLevelTemplate);
}

}  // namespace tz::quarn::game
