#pragma once
// The balance as a file: read and checked like a level template (a fault names the field),
// and written back in the same layout, for the report of what was played.
#include <optional>
#include <string>

#include "game/app/balance.hpp"

namespace tz::quarn::game {

// Limits of the balance file: far beyond any tuning, so a typo is refused, and within what
// keeps every level playable to its end.
struct BalanceLimits {
    static constexpr std::size_t kFileBytes = 64 * 1024;
    static constexpr std::int32_t kMaxWhole = 1000000;
    // The forward run: at the fastest a unit moves a third of a world unit a step of 1/60 s,
    // less than the thinnest trigger of the level end (half a unit), so it cannot step over
    // the stop slots and stand at the end of the track for ever; at the slowest a level of
    // the longest track still ends within the bot's patience (botRunTimeout).
    static constexpr float kMinSecondsPerUnit = 0.05f;
    static constexpr float kMaxSecondsPerUnit = 5.0f;
    // The step back: at least three steps of 1/60 s, so that its tween has a duration the
    // tween system can count in steps; at most as long as the slowest run over one unit.
    static constexpr float kMinStepBackSeconds = 0.05f;
    static constexpr float kMaxStepBackSeconds = 5.0f;
    static constexpr float kMinDistance = 0.01f;
    static constexpr float kMaxDistance = 10.0f;
};

// The balance in `text`; a field left out keeps its built-in value. Nothing, with `error`
// set to "<field>: <what is wrong>", when the text breaks a rule.
std::optional<Balance> parseBalance(const std::string& text, std::string& error);

// How long, in seconds of game time, a run of the squad may take under `run` before a
// player would call it stuck: two minutes at the built-in speed, more in proportion for a
// slower run or longer step backs. The bot and `level check` give up there, so they call a
// level won exactly when the game itself would end it.
double botRunTimeout(const RunBalance& run);

// `balance` as the text of a balance file (every field, grouped as the file groups them).
std::string balanceText(const Balance& balance);

}  // namespace tz::quarn::game
