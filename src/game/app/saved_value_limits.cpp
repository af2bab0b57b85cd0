#include "game/app/saved_value_limits.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/app/abs_grid.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/saved_keys.hpp"

namespace tz::quarn::game {

namespace {

constexpr std::int32_t kNoUpperLimit = std::numeric_limits<std::int32_t>::max();

void hold(platform::PrefStore& store, platform::Log& log, const std::string& key, std::int32_t lowest,
          std::int32_t highest) {
    if (!store.has(key)) return;
    const std::int32_t stored = store.getInt(key);
    const std::int32_t held = std::clamp(stored, lowest, highest);
    if (held == stored) return;
    const std::string range =
        highest == kNoUpperLimit ? "below " + std::to_string(lowest)
                                 : "outside " + std::to_string(lowest) + " to " + std::to_string(highest);
    log.warning("Saved value " + key + " = " + std::to_string(stored) + " is " + range + "; it is held to " +
                std::to_string(held));
    store.setInt(key, held);
}

}  // namespace

void holdSavedValuesToTheirMeaning(platform::PrefStore& store, platform::Log& log) {
    // Levels count from 1; a board has at least its first row.
    hold(store, log, saved_keys::kLevel, 1, kNoUpperLimit);
    hold(store, log, saved_keys::kGridLevel, 1, kNoUpperLimit);
    // A slot holds nothing (0) or a unit of a level it can be bought or merged to.
    for (int slot = 0; slot < kBoardSlots; ++slot) hold(store, log, AbsGrid::PlayerLevelKey(slot), 0, kMaxUnitLevel);
}

}  // namespace tz::quarn::game
