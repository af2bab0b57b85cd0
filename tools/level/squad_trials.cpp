/*
 * Plays one template repeatedly in a headless game, each time with a different squad. The
 * constructor pins the template and balance and launches the scene once; each trial then writes a
 * fresh save through the driver, reloads and lets the bot make one attempt. The save outlives a
 * trial, so each one has to overwrite what the last left behind.
 */
#include "level/squad_trials.hpp"

#include <ostream>
#include <streambuf>
#include <string>

#include "app/game_scene.hpp"
#include "bot/bot.hpp"
#include "driver/driver.hpp"
#include "game/app/balance_cache.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/tutorial_stage.hpp"
#include "game/level/level_template_cache.hpp"
#include "platform/app/headless/headless_host.hpp"

namespace tz::quarn::tools::level {

namespace {

// The bot's running report of a trial is not wanted: the verdict says what counts.
class NullBuffer : public std::streambuf {
protected:
    // Returning the character reports success; an end-of-file value would put the stream into a
    // failed state.
    int overflow(int c) override { return c; }
};

}  // namespace

// Reads the number's bits from the top: 6 gives levels 3 and 2, and 0 gives an empty squad.
std::vector<int> mergedSquad(std::int64_t bought) {
    std::vector<int> levels;
    for (int bit = 62; bit >= 0; --bit) {
        if (bought & (std::int64_t{1} << bit)) levels.push_back(bit + 1);
    }
    return levels;
}

std::int64_t mostBoughtOnTheBoard() {
    // Levels 1 to 15 side by side: 2^15 − 1 bought units.
    const int levels = std::min(game::kBoardSlots, game::kMaxUnitLevel);
    return (std::int64_t{1} << levels) - 1;
}

SquadTrials::SquadTrials(const game::LevelTemplate& levelTemplate, const game::Balance& balance, int level)
    : balance_(balance), level_(level), pickups_(levelTemplate.pickups.size()) {
    host_ = std::make_unique<platform::HeadlessHost>(platform::HostConfig{}, [&](platform::Engine& engine) {
        game::registerGameScene(engine);
        game::LevelTemplateCache::of(engine).pin(levelTemplate);
        game::BalanceCache::of(engine).pin(balance);
    });
    PacingWatch::of(host_->engine());
    host_->launch(game::kGameScenePath);
    driver_ = std::make_unique<Driver>(*host_);
}

// Defined here, where the types behind the unique pointers are complete. The driver is declared
// after the host it refers to, so it is destroyed first.
SquadTrials::~SquadTrials() = default;

Trial SquadTrials::play(std::int64_t bought) {
    ++attempts_;
    std::string answer;
    auto send = [this, &answer](const std::string& line) {
        driver_->runLine(line, answer);
        return answer;
    };
    // The save of a player who has this squad, knows the game and has spent everything.
    send("set FirstStart 1");
    send("set Tutorial " + std::to_string(game::tutorial::kDone));
    send("set TotalMoney 0");
    send("set Money 0");
    send("set GridLevel " + std::to_string(game::kBoardRows));
    send("set Level " + std::to_string(level_));
    const std::vector<int> squad = mergedSquad(bought);
    // Empty slots are written as 0, or units of an earlier, larger squad would stay. For 5 bought
    // units, slot 0 gets 3, slot 1 gets 1 and the rest get 0.
    for (int slot = 0; slot < game::kBoardSlots; ++slot) {
        const int unit = static_cast<std::size_t>(slot) < squad.size() ? squad[static_cast<std::size_t>(slot)] : 0;
        send("set PlayerLevel" + std::to_string(slot) + " " + std::to_string(unit));
    }
    for (std::size_t i = 0; i < pickups_; ++i) send("set CollectMoney" + std::to_string(i) + " 0");
    // Comes after the settings, so that the scene loads with them; the new load also makes the
    // pacing watch start afresh.
    send("reload");

    NullBuffer nothing;
    std::ostream quiet(&nothing);
    bot::BotLimits limits = bot::limitsFor(balance_);
    // One attempt, so the result speaks for this squad alone.
    limits.attemptsPerLevel = 1;
    bot::Bot player(send, quiet, limits);
    player.run(1);
    Trial trial;
    // Without a row the trial keeps its default result, Stuck, and so counts as not won.
    if (!player.rows().empty()) {
        const bot::AttemptRow& row = player.rows().front();
        trial.result = row.result;
        trial.earned = row.earned;
        trial.runSeconds = row.runSeconds;
        trial.pacing = PacingWatch::of(host_->engine()).lastRun();
    }
    return trial;
}

}  // namespace tz::quarn::tools::level
