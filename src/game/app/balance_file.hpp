#pragma once
// The balance as a file: read and checked like a level template (a fault names the field),
// and written back in the same layout, for the report of what was played.
#include <optional>
#include <string>

#include "game/app/balance.hpp"

namespace tz::quarn::game {

// Limits of the balance file: far beyond any tuning, so a typo is refused.
struct BalanceLimits {
    static constexpr std::size_t kFileBytes = 64 * 1024;
    static constexpr std::int32_t kMaxWhole = 1000000;
    static constexpr float kMaxSeconds = 60.0f;
    static constexpr float kMaxDistance = 10.0f;
};

// The balance in `text`; a field left out keeps its built-in value. Nothing, with `error`
// set to "<field>: <what is wrong>", when the text breaks a rule.
std::optional<Balance> parseBalance(const std::string& text, std::string& error);

// `balance` as the text of a balance file (every field, grouped as the file groups them).
std::string balanceText(const Balance& balance);

}  // namespace tz::quarn::game
