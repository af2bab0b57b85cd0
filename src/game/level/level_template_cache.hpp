#pragma once
// Parsed level templates kept for the life of the engine. Every scene load reads the
// template files again, so that a designer's edit shows at the next reload, but parses only
// a file whose text changed since it was last parsed; an edit that breaks a file leaves its
// last good version to be played.
#include <optional>
#include <string>

#include "game/app/last_good_files.hpp"
#include "game/level/level_template.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::game {

class LevelTemplateCache : public platform::EngineService {
public:
    // The engine's cache, installed on first use.
    static LevelTemplateCache& of(platform::Engine& engine);

    using Read = LastGoodFiles<LevelTemplate>::Read;
    // What parseLevelTemplate makes of `text`, read from the file `name`.
    Read parse(const std::string& name, std::string text);
    // Whether a text of `name` was parsed in this session.
    bool parsed(const std::string& name) const { return files_.has(name); }
    // The last good version of `name`, when it can no longer be read; null when none.
    const LevelTemplate* lastGood(const std::string& name) const { return files_.lastGood(name); }

    // From now on every scene load of this engine plays `level` for every level number,
    // whatever the asset folder holds (the level tools play the file they were given).
    void pin(const LevelTemplate& level) { pinned_ = level; }
    const std::optional<LevelTemplate>& pinned() const { return pinned_; }

private:
    LastGoodFiles<LevelTemplate> files_;
    std::optional<LevelTemplate> pinned_;
};

}  // namespace tz::quarn::game
