#pragma once
// Every key the game keeps in the preference store, spelled once: the model's progress
// (its prefKey_ fields take these), the board's saved squad, the collected pickups and the
// settings panel's switches. The model's five switches ("IsMusicOn", ...) are the
// framework's, beside its base model (framework/core/base_game_model.hpp). Tools and tests
// name keys through here too, so a key cannot differ between its writer and its readers.
#include <cstdint>
#include <string>

namespace tz::quarn::game::saved_keys {

// The model's progress.
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kLevel = "Level";  // also read straight from the store (hazards, analytics)
inline constexpr const char* kTotalMoney = "TotalMoney";
inline constexpr const char* kMoney = "Money";
inline constexpr const char* kGridLevel = "GridLevel";

// The board: whether the first unit was given, and the level saved for each slot.
inline constexpr const char* kFirstStart = "FirstStart";
inline constexpr const char* kPlayerLevel = "PlayerLevel";
inline std::string playerLevel(std::int32_t slotId) { return kPlayerLevel + std::to_string(slotId); }

// A pickup taken in the current level, by its index in the level's list.
inline constexpr const char* kCollectMoney = "CollectMoney";
inline std::string collectMoney(std::int32_t index) { return kCollectMoney + std::to_string(index); }

// The settings panel's own switches (1: the feature is off).
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kHaptic = "Haptic";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kJoystick = "Joystick";

}  // namespace tz::quarn::game::saved_keys
