#pragma once
// The stages of a first-time player's guidance, stored as the model's "Tutorial".
#include <cstdint>

namespace tz::quarn::game::tutorial {

// Nothing bought yet: the pointer shows the buy button when a level starts.
inline constexpr std::int32_t kFirstLaunch = 0;
// A purchase has passed the UI manager (every purchase sets this, whatever the stage).
inline constexpr std::int32_t kBought = 1;
// The player manager has asked for the merge hint.
inline constexpr std::int32_t kMergeHintAsked = 2;
// The merge hint has been shown.
inline constexpr std::int32_t kDone = 3;

}  // namespace tz::quarn::game::tutorial
