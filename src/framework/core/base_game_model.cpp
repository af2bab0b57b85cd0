/*
 * Brings the five stored switches to 1 or 0 on construction and writes each later change to the
 * store before notifying.
 */
#include "framework/core/base_game_model.hpp"

namespace tz::quarn::framework::game {

BaseGameModel::BaseGameModel(platform::PrefStore& store) : store_(store) {
    // A missing key or a stored 1 gives true; a stored 0, 2 or -1 gives false and is written back
    // as 0.
    auto onUnlessOff = [this](const std::string& key) { return !store_.has(key) || store_.getInt(key) == 1; };
    SetIsMusicOn(onUnlessOff(prefKey_IsMusicOn));
    SetIsSoundOn(onUnlessOff(prefKey_IsSoundOn));
    SetIsHapticOn(onUnlessOff(prefKey_IsHapticOn));
    SetIsJoystickOn(onUnlessOff(prefKey_IsJoystickOn));
    // Unlike the four above, a missing key means off here and is stored as 0.
    SetIsAdminOn(store_.has(prefKey_IsAdminOn) && store_.getInt(prefKey_IsAdminOn) == 1);
}

void BaseGameModel::writeSwitch(const std::string& key, bool on) {
    // Stored before the notification, because the getters read the store and a listener would
    // otherwise see the old value.
    store_.setInt(key, on ? 1 : 0);
    OnPropertyChanged(key);
}

}  // namespace tz::quarn::framework::game
