#pragma once
// Parsed level templates kept for the life of the engine. Every scene load reads the
// template files again, so that a designer's edit shows at the next reload, but parses only
// a file whose text changed since it was last parsed.
#include <map>
#include <optional>
#include <string>

#include "game/level/level_template.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::game {

class LevelTemplateCache : public platform::EngineService {
public:
    // The engine's cache, installed on first use.
    static LevelTemplateCache& of(platform::Engine& engine);

    // What parseLevelTemplate makes of `text`, read from the file `name`.
    const std::optional<LevelTemplate>& parse(const std::string& name, std::string text, std::string& error);

private:
    struct Parsed {
        std::string text;
        std::optional<LevelTemplate> level;
        std::string error;
    };
    std::map<std::string, Parsed> byName_;  // one entry a file: edits replace, never add
};

}  // namespace tz::quarn::game
