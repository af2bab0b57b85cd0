#pragma once
// The board: three rows of five slots. Slot id = row × 5 + column; row 0 is nearest the
// track and column 0 on the left. Each column is also a lane of the track, in which the
// units of that column run.
#include <cstdint>

namespace tz::quarn::game {

inline constexpr std::int32_t kBoardColumns = 5;
inline constexpr std::int32_t kBoardRows = 3;
inline constexpr std::int32_t kBoardSlots = kBoardColumns * kBoardRows;
// The middle column, which stands (and runs) on the middle of the track, x = 0.
inline constexpr std::int32_t kMiddleColumn = kBoardColumns / 2;

constexpr std::int32_t slotColumn(std::int32_t id) { return id % kBoardColumns; }
constexpr std::int32_t slotRow(std::int32_t id) { return id / kBoardColumns; }

// The highest level of a unit: two units of it do not merge.
inline constexpr std::int32_t kMaxUnitLevel = 15;

}  // namespace tz::quarn::game
