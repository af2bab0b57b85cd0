#pragma once
// What the saved integers may mean, checked once per scene load before the model reads
// them. A save edited by hand or left by a faulty build could otherwise carry a unit level
// of 2147483647 into the health arithmetic, or a board of no rows into every run.
#include "platform/core/log.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::game {

// Holds every present value outside its meaning to the nearest value it may take, with one
// warning naming the key; values inside are left exactly as stored, and missing keys stay
// missing (the model gives them their defaults).
void holdSavedValuesToTheirMeaning(platform::PrefStore& store, platform::Log& log);

}  // namespace tz::quarn::game
