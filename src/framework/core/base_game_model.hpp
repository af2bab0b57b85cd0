#pragma once
// The model base of a game: five on/off switches kept in the preference store, read and
// written there on every access (no copy is kept in memory).
#include <string>

#include "framework/core/base_model.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::framework::game {

// The switches' keys, spelled once: the model's prefKey_ fields, tools and tests take them.
namespace switch_keys {
inline constexpr const char* kIsMusicOn = "IsMusicOn";
inline constexpr const char* kIsSoundOn = "IsSoundOn";
inline constexpr const char* kIsHapticOn = "IsHapticOn";
inline constexpr const char* kIsJoystickOn = "IsJoystickOn";
inline constexpr const char* kIsAdminOn = "IsAdminOn";
}  // namespace switch_keys

class BaseGameModel : public core::BaseModel {
public:
    const std::string prefKey_IsMusicOn = switch_keys::kIsMusicOn;
    const std::string prefKey_IsSoundOn = switch_keys::kIsSoundOn;
    const std::string prefKey_IsHapticOn = switch_keys::kIsHapticOn;
    const std::string prefKey_IsJoystickOn = switch_keys::kIsJoystickOn;
    const std::string prefKey_IsAdminOn = switch_keys::kIsAdminOn;

    bool IsMusicOn() const { return readSwitch(prefKey_IsMusicOn); }
    bool IsSoundOn() const { return readSwitch(prefKey_IsSoundOn); }
    bool IsHapticOn() const { return readSwitch(prefKey_IsHapticOn); }
    bool IsJoystickOn() const { return readSwitch(prefKey_IsJoystickOn); }
    bool IsAdminOn() const { return readSwitch(prefKey_IsAdminOn); }
    // Each write stores 1 or 0 and notifies, also when the value does not change.
    void SetIsMusicOn(bool on) { writeSwitch(prefKey_IsMusicOn, on); }
    void SetIsSoundOn(bool on) { writeSwitch(prefKey_IsSoundOn, on); }
    void SetIsHapticOn(bool on) { writeSwitch(prefKey_IsHapticOn, on); }
    void SetIsJoystickOn(bool on) { writeSwitch(prefKey_IsJoystickOn, on); }
    void SetIsAdminOn(bool on) { writeSwitch(prefKey_IsAdminOn, on); }

protected:
    // Normalises the stored switches: a missing key takes its default, any value other
    // than 1 becomes 0. The store is an engine service and outlives every model.
    explicit BaseGameModel(platform::PrefStore& store);

    platform::PrefStore& store() const { return store_; }

private:
    bool readSwitch(const std::string& key) const { return store_.getInt(key, 0) == 1; }
    void writeSwitch(const std::string& key, bool on);

    platform::PrefStore& store_;
};

}  // namespace tz::quarn::framework::game
