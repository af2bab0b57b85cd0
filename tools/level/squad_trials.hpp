#pragma once
// One level template played by the bot again and again, each time with another squad: a
// headless game of its own that plays only that template with a given balance, whatever
// the asset folder holds. The bot sees the game only through the driver, as it does in a
// session.
#include <cstdint>
#include <memory>
#include <vector>

#include "bot/attempt_report.hpp"
#include "game/app/balance.hpp"
#include "game/level/level_template.hpp"
#include "level/run_pacing.hpp"

namespace tz::quarn::platform {
class HeadlessHost;
}

namespace tz::quarn::tools {

class Driver;

namespace level {

// The squad that `bought` units make once merged as far as they go, strongest first: one
// unit of level k + 1 for each bit k of the number (5 is a level-3 and a level-1 unit).
std::vector<int> mergedSquad(std::int64_t bought);

// The most units a squad of merged units can have been bought as: one unit of each level
// the board can hold, on its fifteen slots.
std::int64_t mostBoughtOnTheBoard();

struct Trial {
    bot::AttemptResult result = bot::AttemptResult::Stuck;
    int earned = 0;
    double runSeconds = 0;
    RunPacing pacing;
    bool won() const { return result == bot::AttemptResult::Win; }
};

class SquadTrials {
public:
    // The template as the game plays it at level number `level`.
    SquadTrials(const game::LevelTemplate& levelTemplate, const game::Balance& balance, int level);
    ~SquadTrials();

    // One attempt of the bot with the squad of `bought` units on the board, an empty wallet
    // and every pickup of the level present.
    Trial play(std::int64_t bought);
    int attempts() const { return attempts_; }

private:
    std::unique_ptr<platform::HeadlessHost> host_;
    std::unique_ptr<Driver> driver_;
    game::Balance balance_;
    int level_;
    std::size_t pickups_;
    int attempts_ = 0;
};

}  // namespace level
}  // namespace tz::quarn::tools
