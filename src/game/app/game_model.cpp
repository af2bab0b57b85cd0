#include "game/app/game_model.hpp"

#include <cmath>
#include <cstdlib>

#include "framework/io/file_system.hpp"
#include "platform/net/asset_folder.hpp"

namespace tz::quarn::game {

namespace {

constexpr std::int32_t kDefaultTutorial = 0;
constexpr std::int32_t kDefaultLevel = 1;
constexpr std::int32_t kDefaultMoney = 0;
constexpr std::int32_t kDefaultGridLevel = 3;
// A list of integers for one level; far more than any level needs.
constexpr std::size_t kMaxLevelDocumentBytes = 1 << 20;

// At least four digits; a minus sign stays in front of the padded digits.
std::string padded4(std::int32_t n) {
    std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(n));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

GameModel::GameModel(platform::PrefStore& store, platform::Log& log, std::int32_t startingMoney)
    : BaseGameModel(store), log_(log) {
    SetTutorial(storedOr(prefKey_Tutorial, kDefaultTutorial));
    SetLevel(storedOr(prefKey_Level, kDefaultLevel));
    SetTotalMoney(storedOr(prefKey_TotalMoney, startingMoney));
    SetMoney(storedOr(prefKey_Money, kDefaultMoney));
    SetGridLevel(storedOr(prefKey_GridLevel, kDefaultGridLevel));
}

std::int32_t GameModel::storedOr(const std::string& key, std::int32_t fallback) const {
    return store().has(key) ? store().getInt(key) : fallback;
}

void GameModel::SetTotalMoney(std::int32_t value) {
    store().setInt(prefKey_TotalMoney, value);
    OnPropertyChanged("TotalMoney");
}

void GameModel::SetMoney(std::int32_t value) {
    store().setInt(prefKey_Money, value);
    OnPropertyChanged("Money");
}

void GameModel::SetGridLevel(std::int32_t value) {
    store().setInt(prefKey_GridLevel, value);
    OnPropertyChanged("GridLevel");
}

std::string GameModel::LevelDataName(std::int32_t fileNumber) {
    return "LevelDatas/LevelData_" + padded4(fileNumber);
}

std::optional<WrapperLevelData> GameModel::GetLevelData(std::int32_t levelID) const {
    if (levelID > maxLevel) {
        std::int32_t wrapped = levelID % maxLevel;
        return GetLevelData(wrapped == 0 ? maxLevel : wrapped);
    }
    // Only numbers up to maxLevel get here, so the float quotient always fits back into
    // 32 bits (the largest level numbers would not).
    const std::int32_t fileNumber =
        levelID == 1 ? 1
                     : static_cast<std::int32_t>(std::floor(static_cast<float>(levelID) / static_cast<float>(jsonSize)));
    const std::string name = LevelDataName(fileNumber);
    log_.info(std::to_string(Level()) + " | " + std::to_string(levelID) + " | LevelData_" + padded4(fileNumber));

    std::string error;
    std::optional<std::string> path = platform::assetPath(name + ".json", &error);
    if (!path) {
        log_.warning("Level document " + name + ".json lies outside the asset folder (" + error + ")");
        return std::nullopt;
    }
    std::optional<WrapperLevelData> document =
        framework::io::FileSystem::Load<WrapperLevelData>(*path, &error, kMaxLevelDocumentBytes);
    if (!document && !error.empty()) log_.warning("Level document " + name + ".json not loaded: " + error);
    return document;
}

std::string GameModel::NumberFormtted(std::int32_t count) {
    // The exact value of the 32-bit quotient, rounded to tenths with halves away from zero.
    const double thousands = static_cast<double>(static_cast<float>(count) / 1000.0f);
    const long long tenths = std::llround(thousands * 10.0);
    const long long magnitude = std::llabs(tenths);
    std::string text = std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) + "K";
    return tenths < 0 ? "-" + text : text;
}

}  // namespace tz::quarn::game
