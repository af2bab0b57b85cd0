#include "game/level/level_template_cache.hpp"

#include <memory>
#include <utility>

namespace tz::quarn::game {

LevelTemplateCache& LevelTemplateCache::of(platform::Engine& engine) {
    if (auto* cache = engine.find<LevelTemplateCache>()) return *cache;
    return engine.install(std::make_unique<LevelTemplateCache>());
}

const std::optional<LevelTemplate>& LevelTemplateCache::parse(const std::string& name, std::string text,
                                                              std::string& error) {
    auto it = byName_.find(name);
    if (it == byName_.end() || it->second.text != text) {
        Parsed parsed;
        parsed.level = parseLevelTemplate(text, parsed.error);
        parsed.text = std::move(text);
        it = byName_.insert_or_assign(name, std::move(parsed)).first;
    }
    error = it->second.error;
    return it->second.level;
}

}  // namespace tz::quarn::game
