#pragma once
// What must hold for any file read as the balance: a refusal names its field, and an
// accepted balance keeps every level playable to its end (each number inside its range, a
// bot patience that is finite) and is written back as a file that reads the same.
#include <cmath>
#include <string>
#include <string_view>

#include "game/app/balance_file.hpp"

namespace tz::quarn::fuzz {

inline std::string checkBalanceReader(std::string_view bytes) {
    using game::BalanceLimits;
    std::string error;
    const std::optional<game::Balance> balance = game::parseBalance(std::string(bytes), error);
    if (!balance) {
        if (error.empty()) return "a refused balance carries no reason";
        if (error.find(": ") == std::string::npos) return "a refusal names no field: " + error;
        return {};
    }
    const game::RunBalance& run = balance->run;
    auto inside = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    if (!inside(run.secondsPerUnit, BalanceLimits::kMinSecondsPerUnit, BalanceLimits::kMaxSecondsPerUnit) ||
        !inside(run.stepBackSeconds, BalanceLimits::kMinStepBackSeconds, BalanceLimits::kMaxStepBackSeconds) ||
        !inside(run.stepBackDistance, BalanceLimits::kMinDistance, BalanceLimits::kMaxDistance)) {
        return "an accepted balance has a run outside its limits";
    }
    const double patience = game::botRunTimeout(run);
    if (!std::isfinite(patience) || patience < 120.0) return "an accepted balance gives the bot no sensible patience";
    if (balance->economy.unitPrice < 1 || balance->unit.baseHealth < 1 || balance->hazard.lateRaiseEvery < 1 ||
        balance->unit.ballTiers[0] < 1 || balance->unit.ballTiers[1] < balance->unit.ballTiers[0]) {
        return "an accepted balance breaks a rule of its fields";
    }
    const std::string written = game::balanceText(*balance);
    const std::optional<game::Balance> again = game::parseBalance(written, error);
    if (!again) return "a written balance is refused: " + error;
    if (!(*again == *balance)) return "a written balance reads back different values";
    return {};
}

}  // namespace tz::quarn::fuzz
