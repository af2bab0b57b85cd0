#pragma once
// The bot: plays the real game level after level through the driver protocol only, as a
// player would, and writes the attempt report. Whatever it does, a test could do with the
// same command lines.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "bot/attempt_report.hpp"
#include "bot/board_plan.hpp"
#include "bot/game_view.hpp"
#include "game/app/balance.hpp"

namespace tz::quarn::tools::bot {

// Sends one protocol line and returns the driver's one-line answer.
using SendLine = std::function<std::string(const std::string& line)>;

struct BotLimits {
    int attemptsPerLevel = 10;     // the session stops after levels x this many attempts
    double runTimeout = 120;       // seconds of a run before it counts as a timeout (game::botRunTimeout)
    int boardActions = 300;        // actions per board phase; a full wallet cannot loop for ever
    double settleSeconds = 0.1;    // after a scene load: the board is laid out shortly after
    int unitPrice = game::EconomyBalance{}.unitPrice;  // what the game charges for a unit
};

// The limits for a game played with `balance`: its unit price, and a run's patience that
// follows its run speed, as the game's own levels take longer on a slower run.
BotLimits limitsFor(const game::Balance& balance);

// What the bot remembers of its attempts. A session of thousands of levels that needs only
// the outcome keeps counts, so its memory stays flat; its report then ends with the counts
// instead of the per-level and per-template tables.
enum class RowMemory { KeepRows, CountsOnly };

class Bot {
public:
    Bot(SendLine send, std::ostream& report, BotLimits limits = {}, RowMemory memory = RowMemory::KeepRows);

    // Plays until `levels` more levels are won or the attempts run out. Returns 0 when the
    // session ran to one of those ends, 1 when the game or the driver got stuck (error()).
    int run(int levels);

    const std::string& error() const { return error_; }
    // Every attempt so far; empty when the bot keeps counts only.
    const std::vector<AttemptRow>& rows() const { return rows_; }
    const AttemptCounts& counts() const { return counts_; }

private:
    std::optional<Json> command(const std::string& line);
    std::optional<GameView> state();
    // Buys, merges and arranges until nothing useful is left; the board as it is then.
    std::optional<GameView> playBoard(GameView board);
    // Plays one attempt from the board phase to the panel and back to the next board.
    std::optional<GameView> playAttempt(const GameView& board);
    std::optional<GameView> leaveAttempt(const GameView& end, AttemptResult result);
    void stuck(const std::string& why);

    SendLine send_;
    std::ostream& report_;
    BotLimits limits_;
    RowMemory memory_;
    std::vector<AttemptRow> rows_;
    AttemptCounts counts_;
    std::string error_;
};

}  // namespace tz::quarn::tools::bot
