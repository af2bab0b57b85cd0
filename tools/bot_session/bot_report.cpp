/*
 * Turns the rows of a bot session into a report folder. `writeBotReport` makes the folder, has
 * `reportLevels` fold the attempts into one entry per level and add verdicts and maps, then has
 * `linkAttempt` write the replays and picture strips. The links are set on the entries in that
 * step, so the page is rendered and written after it. The balance and the templates come from the
 * running engine, which therefore has to be alive still.
 */
#include "bot_session/bot_report.hpp"

#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

#include "game/app/balance_cache.hpp"
#include "game/app/balance_file.hpp"
#include "game/app/reload_notes.hpp"
#include "game/level/builtin_level.hpp"
#include "game/level/hazard_stats.hpp"
#include "game/level/level_content.hpp"
#include "game/level/level_loading.hpp"
#include "game/level/level_template_cache.hpp"
#include "level/level_map.hpp"
#include "level/level_verdict.hpp"
#include "platform/core/engine.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/store/output_file.hpp"
#include "replay/replay_main.hpp"

namespace tz::quarn::tools::bot {

namespace {

constexpr int kThumbnailWidth = 640;
// Each attempt's strip: a picture a second, small enough that a long session stays light.
constexpr double kStripSeconds = 1.0;
constexpr std::pair<int, int> kStripPicture{180, 320};

// The templates as the game played them: a refused one stands in for by the first valid
// one (the rows name that one), the built-in level by its own index.
std::vector<game::LevelTemplate> playedTemplates(platform::Engine& game) {
    std::vector<game::LevelTemplate> out;
    for (auto& t : game::loadLevelTemplates(game.log(), game::LevelTemplateCache::of(game), game::ReloadNotes::of(game))) {
        // A refused template still takes a place in the list. Without it the later ones would move
        // up and the indices in the rows would point at the wrong template.
        out.push_back(t ? std::move(*t) : game::LevelTemplate{});
    }
    return out;
}

// The level's attempt (its last: the winning one, or where the session stopped) written
// beside the page, played once more into a strip of pictures, and linked from its row.
bool linkAttempt(const std::string& dir, ReportLevel& level, const std::vector<AttemptRow>& rows,
                 const std::vector<std::string>& attemptReplays, std::string& error) {
    // The loop does not stop at the first match, so the level's last row decides.
    int attempt = 0;
    for (const AttemptRow& r : rows) {
        if (r.level == level.level) attempt = r.attempt;
    }
    // Attempt numbers start at 1, so attempt 3 reads entry 2. An attempt without a replay text is
    // no failure: the row just gets no link.
    if (attempt < 1 || static_cast<std::size_t>(attempt) > attemptReplays.size()) return true;
    const std::string& text = attemptReplays[static_cast<std::size_t>(attempt - 1)];
    if (text.empty()) return true;
    const std::string name = "level-" + std::to_string(level.level);
    const std::string file = (std::filesystem::path(dir) / (name + ".replay")).string();
    std::string why;
    // The file must be on disk before the strip is made, since `runReplay` is given its path.
    if (!platform::writeOutputFile(file, text, &why)) {
        error = "the replay " + file + " cannot be written: " + why;
        return false;
    }
    // The link is the bare name, not `file`, so the folder can be moved as a whole.
    level.replayLink = name + ".replay";
    ReplayOptions strip;
    strip.path = file;
    strip.pictures.dir = (std::filesystem::path(dir) / name).string();
    strip.pictures.everySeconds = kStripSeconds;
    strip.pictures.size = kStripPicture;
    // Catches what the replay prints, which keeps it off the console.
    std::ostringstream out, err;
    // A strip that cannot be drawn (no offscreen GL) leaves the replay's link alone.
    if (runReplay(strip, out, err) <= 1) level.stripLink = name + "/index.html";
    return true;
}

}  // namespace

std::vector<ReportLevel> reportLevels(const std::vector<AttemptRow>& rows, platform::Engine& game) {
    const game::Balance balance = game::BalanceCache::of(game).current();
    const std::vector<game::LevelTemplate> templates = playedTemplates(game);
    // An index outside the list, such as the -1 of a state that names no template, gives the
    // built-in level.
    auto templateOf = [&](int index) -> game::LevelTemplate {
        if (index >= 0 && static_cast<std::size_t>(index) < templates.size()) return templates[static_cast<std::size_t>(index)];
        return game::builtInLevelTemplate();
    };

    std::vector<ReportLevel> levels;
    std::vector<int> templateOfLevel;
    for (const AttemptRow& r : rows) {
        // Relies on the rows of one level standing together: a level that came back later would
        // get a second entry. `templateOfLevel` grows in step with `levels` and shares its
        // indices.
        if (levels.empty() || levels.back().level != r.level) {
            levels.push_back(ReportLevel{});
            levels.back().level = r.level;
            templateOfLevel.push_back(r.levelTemplate);
            const game::LevelTemplate t = templateOf(r.levelTemplate);
            levels.back().templateName = t.name.empty() ? "the built-in level" : t.name;
        }
        ReportLevel& l = levels.back();
        ++l.attempts;
        if (r.result == AttemptResult::Fail) ++l.fails;
        // Until a win each attempt overwrites the one before. A fail with 40 money and then a win
        // with 90 gives 2 attempts, 1 fail and 90 earned; with fails only, the last one's figures
        // remain.
        if (l.won) continue;  // the winning attempt's figures stay
        l.won = r.result == AttemptResult::Win;
        l.squad = r.squad;
        l.earned = r.earned;
        l.runSeconds = r.runSeconds;
    }

    // A template judged once for each strength its hazards are played at.
    std::map<std::pair<int, int>, std::size_t> judged;
    std::vector<std::pair<std::string, game::LevelTemplate>> toJudge;
    std::vector<int> judgedAs;
    std::vector<std::size_t> verdictOfLevel;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int raise = game::RaisedHazardLevel(0, levels[i].level, balance.hazard);
        // The size before the insert is the place the new entry is about to take in `toJudge`. If
        // levels 2 and 7 share a template and a raise, level 7 finds the entry of level 2 and both
        // use one verdict and one map, judged as level 2.
        auto [it, fresh] = judged.try_emplace({templateOfLevel[i], raise}, toJudge.size());
        if (fresh) {
            toJudge.emplace_back(levels[i].templateName, templateOf(templateOfLevel[i]));
            judgedAs.push_back(levels[i].level);
        }
        verdictOfLevel.push_back(it->second);
    }
    // The verdicts are read by the positions in `toJudge`. `hardware_concurrency` may return 0
    // when the number is unknown, hence the floor of one.
    const std::vector<level::LevelVerdict> verdicts =
        level::judgeTemplates(toJudge, balance, judgedAs, std::max(1u, std::thread::hardware_concurrency()));

    level::LevelMapper mapper(balance);
    std::vector<std::vector<std::uint8_t>> maps(toJudge.size());
    for (std::size_t k = 0; k < toJudge.size(); ++k) {
        const level::MapSize full = level::defaultMapSize(toJudge[k].second);
        // Keeps the map's proportions, but not below the smallest side allowed. Multiplying first
        // matters in whole numbers: a 1280 by 400 map gives 400 * 640 / 1280 = 200, while dividing
        // first would give 0.
        const level::MapSize thumb{kThumbnailWidth, std::max(level::kMinMapSide, full.height * kThumbnailWidth / full.width)};
        std::string error;
        // A failed drawing leaves no partial bytes behind; the page shows no picture for an empty
        // list.
        if (!mapper.pngBytes(toJudge[k].second, judgedAs[k], thumb, maps[k], error)) maps[k].clear();
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const level::LevelVerdict& v = verdicts[verdictOfLevel[i]];
        // Without a smallest squad the fields keep their 0 and empty list, which the page words as
        // no winning squad.
        if (v.smallest) {
            levels[i].smallestBought = v.smallest->bought;
            levels[i].smallestSquad = v.smallest->levels;
        }
        levels[i].perfectMoney = v.perfectMoney;
        // Copied rather than moved, because several levels may share one map.
        levels[i].mapPng = maps[verdictOfLevel[i]];
    }
    return levels;
}

bool writeBotReport(const std::string& dir, const std::vector<AttemptRow>& rows, const std::string& summary,
                    platform::Engine& game, std::string& error, const std::vector<std::string>& attemptReplays) {
    std::error_code ec;
    // With an error code this does not throw, and a folder that is already there is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "the report folder " + dir + " cannot be made (" + ec.message() + ")";
        return false;
    }
    ReportPage page;
    page.title = "Merge Squad: the bot's levels";
    page.summary = summary;
    page.balanceFrom = "The balance played: " + platform::assetFolder() + "/" + game::kBalanceFile +
                       " as the game read it (the built-in values where it is missing or refused).";
    page.balanceText = game::balanceText(game::BalanceCache::of(game).current());
    page.levels = reportLevels(rows, game);
    for (ReportLevel& level : page.levels) {
        // The first replay that cannot be written ends the report before `index.html` is touched.
        if (!linkAttempt(dir, level, rows, attemptReplays, error)) return false;
    }
    const std::string file = (std::filesystem::path(dir) / "index.html").string();
    std::string why;
    if (!platform::writeOutputFile(file, reportHtml(page), &why)) {
        error = "the report " + file + " cannot be written (" + why + "); any report there before is as it was";
        return false;
    }
    return true;
}

}  // namespace tz::quarn::tools::bot
