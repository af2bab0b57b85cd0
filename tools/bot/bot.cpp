/*
 * Plays a session by sending text commands and reading the game's state back after them. run()
 * loops over playAttempt(), which prepares the board in playBoard(), starts the run, records the
 * result and has leaveAttempt() bring up the next board, which feeds the following attempt. An
 * empty optional anywhere means the session cannot go on, with the reason left in error_, and
 * run() turns it into exit code 1. The counts, the kept rows and error_ live in the bot and carry
 * over between calls of run().
 */
#include "bot/bot.hpp"

#include <cstdio>
#include <ostream>

#include "game/app/balance_file.hpp"

namespace tz::quarn::tools::bot {

namespace {

// What a board action is judged by: if neither the slots nor the wallet moved, the game
// did not take it.
struct BoardMark {
    // One entry per slot in view order, 0 for an empty one. Moving a level 3 unit forward turns
    // {0, 3} into {3, 0}, which counts as a change, while swapping two equal units would not.
    std::vector<int> levels;
    int totalMoney = 0;
    bool operator==(const BoardMark& o) const { return levels == o.levels && totalMoney == o.totalMoney; }
};

BoardMark markOf(const GameView& v) {
    BoardMark m;
    m.totalMoney = v.totalMoney;
    for (const SlotView& s : v.slots) m.levels.push_back(s.full ? s.level : 0);
    return m;
}

std::string seconds(double s) {
    char buf[32];
    // %g drops trailing zeros, so 120.0 is sent as "120" and 0.1 as "0.1".
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

}  // namespace

BotLimits limitsFor(const game::Balance& balance) {
    BotLimits limits;
    limits.unitPrice = balance.economy.unitPrice;
    limits.runTimeout = game::botRunTimeout(balance.run);
    return limits;
}

// The report is held by reference, so the stream must outlive the bot.
Bot::Bot(SendLine send, std::ostream& report, BotLimits limits, RowMemory memory)
    : send_(std::move(send)), report_(report), limits_(limits), memory_(memory) {}

std::optional<Json> Bot::command(const std::string& line) {
    std::string why;
    auto answer = parseAnswer(send_(line), why);
    // Replaces any earlier reason, unlike stuck(), which keeps the one already there.
    if (!answer) error_ = "'" + line + "': " + why;
    return answer;
}

std::optional<GameView> Bot::state() {
    auto answer = command("state");
    if (!answer) return std::nullopt;
    std::string why;
    auto view = readGameView(*answer, why);
    if (!view) error_ = "'state': " + why;
    return view;
}

void Bot::stuck(const std::string& why) {
    if (error_.empty()) error_ = why;
}

int Bot::run(int levels) {
    std::optional<GameView> board;
    // Lets the loaded board settle before it is read. A failure here returns before the report
    // header is written.
    if (command("step " + seconds(limits_.settleSeconds))) board = state();
    if (!board) return 1;
    writeHeader(report_);
    SessionEnd end;
    end.levelsAsked = levels;
    end.firstLevel = board->level;
    end.lastLevel = board->level;
    // Wide enough for any level a save file may hold.
    const long long target = static_cast<long long>(board->level) + levels;
    // The cap counts this session's attempts: a bot asked again goes on where it stopped.
    const int attemptsBefore = counts_.attempts;
    // With 3 levels and 10 attempts per level the cap is 30 for the whole session, so a hard level
    // may use up attempts an easy one left over.
    const int maxAttempts = levels * limits_.attemptsPerLevel;
    while (board && board->level < target && counts_.attempts - attemptsBefore < maxAttempts) {
        board = playAttempt(*board);
        if (board) end.lastLevel = board->level;
    }
    if (!board) end.reason = "stuck (" + error_ + ")";
    else if (board->level >= target) end.reason = "every asked level won";
    else end.reason = "attempt cap of " + std::to_string(maxAttempts) + " reached";
    if (memory_ == RowMemory::KeepRows) writeSummary(report_, rows_, end);
    else writeCountSummary(report_, counts_, end);
    return board ? 0 : 1;
}

std::optional<GameView> Bot::playBoard(GameView board) {
    std::vector<BoardAction> refused;
    for (int i = 0; i < limits_.boardActions; ++i) {
        BoardAction action = nextBoardAction(board, refused, limits_.unitPrice);
        if (action.kind == BoardAction::Kind::Start) break;
        if (!command(action.line())) return std::nullopt;
        auto after = state();
        if (!after) return std::nullopt;
        // An action that changed nothing is not offered again in this board phase, so the plan
        // moves on to its next choice and finally to Start.
        if (markOf(*after) == markOf(board)) refused.push_back(action);
        board = std::move(*after);
    }
    return board;
}

std::optional<GameView> Bot::playAttempt(const GameView& boardAtLoad) {
    if (boardAtLoad.phase != "board") {
        stuck("the level did not begin in the board phase (phase \"" + boardAtLoad.phase + "\")");
        return std::nullopt;
    }
    auto board = playBoard(boardAtLoad);
    if (!board) return std::nullopt;

    AttemptRow row;
    // Only record() raises the count, so an attempt cut short by a failed command leaves no row
    // and uses no number.
    row.attempt = counts_.attempts + 1;
    row.level = board->level;
    row.levelTemplate = board->levelTemplate;
    row.squad = board->squadLevels();
    auto record = [&](AttemptResult result) {
        row.result = result;
        counts_.add(result);
        if (memory_ == RowMemory::KeepRows) rows_.push_back(row);
        writeRow(report_, row);
    };

    if (!board->start.reacts()) {
        // Recorded before giving up, so the report still shows the attempt, with 0 earned and 0
        // seconds.
        record(AttemptResult::Stuck);
        stuck("the start button does not react (tutorial stage " + std::to_string(board->tutorial) + ", wallet " +
              std::to_string(board->totalMoney) + ")");
        return std::nullopt;
    }
    if (!command("tap start")) return std::nullopt;
    auto running = state();
    if (!running) return std::nullopt;
    if (running->phase != "run") {
        record(AttemptResult::Stuck);
        stuck("the run did not begin after the start button");
        return std::nullopt;
    }

    // The answer only shows that the command went through; whether the run was won, lost or timed
    // out is read from the state that follows.
    auto waited = command("until end " + seconds(limits_.runTimeout));
    if (!waited) return std::nullopt;
    auto end = state();
    if (!end) return std::nullopt;
    AttemptResult result = end->successOpen ? AttemptResult::Win
                           : end->failOpen  ? AttemptResult::Fail
                                            : AttemptResult::Timeout;
    // Measured from the state after the start tap, so money spent on units is left out: a wallet
    // of 30 at the start of the run and 75 at its end gives 45.
    row.earned = end->totalMoney - running->totalMoney;
    row.runSeconds = end->time - running->time;
    record(result);
    return leaveAttempt(*end, result);
}

// Leaves the attempt the way a player would: the panel's button, or, when the run never
// ended, closing and opening the game again.
std::optional<GameView> Bot::leaveAttempt(const GameView& end, AttemptResult result) {
    std::string line = "reload";
    if (result == AttemptResult::Win) line = "tap next";
    if (result == AttemptResult::Fail) line = "tap restart";
    const ButtonView& button = result == AttemptResult::Win ? end.next : end.restart;
    // A timeout leaves by "reload", which needs no button, so only a win or a fail depends on the
    // panel's button reacting.
    if (result != AttemptResult::Timeout && !button.reacts()) {
        stuck("the " + std::string(result == AttemptResult::Win ? "next" : "restart") +
              " button of the open panel does not react");
        return std::nullopt;
    }
    if (!command(line) || !command("step " + seconds(limits_.settleSeconds))) return std::nullopt;
    auto board = state();
    if (!board) return std::nullopt;
    // The load counter must have grown; otherwise the state read is still the old scene, and
    // playing on would count the same board as a new attempt.
    if (board->sceneLoads <= end.sceneLoads) {
        stuck("'" + line + "' did not load the level again");
        return std::nullopt;
    }
    // A win on level 4 must lead to level 5, while a fail or a timeout must come back to level 4.
    // Any other level ends the session.
    int expected = result == AttemptResult::Win ? end.level + 1 : end.level;
    if (board->level != expected) {
        stuck("after '" + line + "' the level is " + std::to_string(board->level) + " instead of " +
              std::to_string(expected));
        return std::nullopt;
    }
    return board;
}

}  // namespace tz::quarn::tools::bot
