#pragma once
// The player's progress, kept in the preference store and read and written there on every
// access, plus the way to the level documents of the asset folder. One model is built per
// scene load and shared by the managers that need it.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/base_game_model.hpp"
#include "game/app/saved_keys.hpp"
#include "game/app/balance.hpp"
#include "game/app/wrapper_level_data.hpp"
#include "platform/core/log.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::game {

class GameModel : public framework::game::BaseGameModel {
public:
    // Divisor from a level number to a file number, and the number of level files.
    const std::int32_t jsonSize = 1;
    const std::int32_t maxLevel = 13;
    const std::string prefKey_Tutorial = saved_keys::kTutorial;
    const std::string prefKey_Level = saved_keys::kLevel;
    const std::string prefKey_TotalMoney = saved_keys::kTotalMoney;
    const std::string prefKey_Money = saved_keys::kMoney;
    const std::string prefKey_GridLevel = saved_keys::kGridLevel;

    // Writes every key back with its default where it is missing. The store and the log
    // are the engine's and outlive the model.
    // A missing wallet starts at `startingMoney` (the balance's).
    GameModel(platform::PrefStore& store, platform::Log& log,
              std::int32_t startingMoney = EconomyBalance{}.startingMoney);

    std::int32_t Tutorial() const { return store().getInt(prefKey_Tutorial); }
    std::int32_t Level() const { return store().getInt(prefKey_Level); }
    std::int32_t TotalMoney() const { return store().getInt(prefKey_TotalMoney); }
    std::int32_t Money() const { return store().getInt(prefKey_Money); }
    std::int32_t GridLevel() const { return store().getInt(prefKey_GridLevel); }
    void SetTutorial(std::int32_t value) { store().setInt(prefKey_Tutorial, value); }
    void SetLevel(std::int32_t value) { store().setInt(prefKey_Level, value); }
    // These three notify with their own name.
    void SetTotalMoney(std::int32_t value);
    void SetMoney(std::int32_t value);
    void SetGridLevel(std::int32_t value);

    // The level document for a level number; numbers above maxLevel wrap around. Nothing
    // when the file is empty, missing or not a valid document (with a warning line).
    std::optional<WrapperLevelData> GetLevelData(std::int32_t levelID) const;

    // A money amount in thousands with one decimal and a K ("1.5K"); the decimal
    // separator is always ".".
    static std::string NumberFormtted(std::int32_t count);

    // "LevelDatas/LevelData_0007": the relative name of a file number, without ".json".
    static std::string LevelDataName(std::int32_t fileNumber);

private:
    std::int32_t storedOr(const std::string& key, std::int32_t fallback) const;

    platform::Log& log_;
};

}  // namespace tz::quarn::game
