/*
 * Reads the template index and the files it names, and parses them through a cache shared by two
 * entry points. parseLevelTemplatesAhead fills that cache a few files per call without logging,
 * and loadLevelTemplates builds the final list, logs each refusal and falls back on a last good
 * version where the cache has one. An unusable index gives an empty list, while an unusable file
 * gives an empty entry.
 */
#include "game/level/level_loading.hpp"

#include <string>

#include "game/app/asset_text.hpp"

namespace tz::quarn::game {

namespace {

// Said after the line that names why an edited template is refused, when an earlier text of
// it was good in this session.
constexpr const char* kLastGoodPlayed = "; its last good version is played";

std::optional<std::string> readTemplateFile(const std::string& relative, std::string& reason) {
    return readAssetText(relative, LevelTemplateLimits::kFileBytes, reason);
}

std::string templatePath(const std::string& file) { return std::string(kLevelTemplateFolder) + "/" + file; }

}  // namespace

bool parseLevelTemplatesAhead(LevelTemplateCache& cache, std::size_t files) {
    // A pinned cache makes the load skip the index, so there is nothing to prepare.
    if (cache.pinned()) return false;
    std::string reason;
    std::optional<std::string> indexText = readTemplateFile(kLevelTemplateIndex, reason);
    if (!indexText) return false;
    std::string error;
    std::optional<std::vector<std::string>> named = parseLevelTemplateIndex(*indexText, error);
    if (!named) return false;
    for (const std::string& file : *named) {
        const std::string relative = templatePath(file);
        if (cache.parsed(relative)) continue;
        // The budget is checked only after parsed files are skipped, so true means that an
        // unparsed one was really found. With a budget of 2 and five unparsed files, two are
        // parsed and the third ends the call.
        if (files == 0) return true;
        --files;
        std::optional<std::string> text = readTemplateFile(relative, reason);
        // One that cannot be read is the load's to say; it is not tried again ahead.
        cache.parse(relative, text ? std::move(*text) : std::string());
    }
    return false;
}

std::vector<std::optional<LevelTemplate>> loadLevelTemplates(platform::Log& log, LevelTemplateCache& cache,
                                                             ReloadNotes& notes) {
    std::vector<std::optional<LevelTemplate>> out;
    if (cache.pinned()) {
        out.push_back(*cache.pinned());
        return out;
    }
    std::string reason;
    std::optional<std::string> indexText = readTemplateFile(kLevelTemplateIndex, reason);
    if (!indexText) {
        log.error(std::string("Level template index ") + kLevelTemplateIndex + " refused: (file): cannot be read (" +
                  reason + ")" + kBuiltInLevelPlayed);
        return out;
    }
    std::string error;
    std::optional<std::vector<std::string>> files = parseLevelTemplateIndex(*indexText, error);
    if (!files) {
        log.error(std::string("Level template index ") + kLevelTemplateIndex + " refused: " + error + kBuiltInLevelPlayed);
        return out;
    }
    if (files->empty()) {
        log.error(std::string("Level template index ") + kLevelTemplateIndex + " lists no template" + kBuiltInLevelPlayed);
        return out;
    }
    for (const std::string& file : *files) {
        const std::string relative = templatePath(file);
        std::optional<std::string> text = readTemplateFile(relative, reason);
        if (!text) {
            // The text never reached the cache's parser here, so the last good version has to be
            // asked for directly.
            const LevelTemplate* kept = cache.lastGood(relative);
            log.error("Level template " + relative + " refused: (file): cannot be read (" + reason + ")" +
                      (kept ? kLastGoodPlayed : ""));
            // An entry is added even when nothing can be played, so later templates keep their
            // positions in the list.
            out.push_back(kept ? std::optional<LevelTemplate>(*kept) : std::nullopt);
            continue;
        }
        LevelTemplateCache::Read read = cache.parse(relative, std::move(*text));
        if (!read.value) {
            log.error("Level template " + relative + " refused: " + read.error +
                      (read.keptLastGood ? kLastGoodPlayed : ""));
            // The error line is logged on every load that meets the refusal, but the note is added
            // only when the read also counts as changed.
            if (read.keptLastGood && read.changed) notes.keptLastGood(relative);
        }
        std::optional<LevelTemplate> level;
        if (read.played) level = *read.played;
        // The path is written into the copy made above, not into the cached template; levelPrefab
        // later passes this name on to the placed Level.
        if (level) level->name = relative;
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace tz::quarn::game
