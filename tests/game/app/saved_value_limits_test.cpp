// Saved values outside their meaning are held to it when a scene loads, each with one
// warning naming the key; every value inside its meaning stays exactly as stored.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/app/saved_keys.hpp"
#include "game/app/saved_value_limits.hpp"
#include "platform/core/log.hpp"
#include "platform/store/memory_pref_store.hpp"
#include "support/game_fixture.hpp"

namespace tz::quarn::game {
namespace {

TEST(SavedValueLimits, HoldsEachValueToItsMeaningAndNamesTheKey) {
    struct Case {
        const char* key;
        std::int32_t stored;
        std::int32_t held;
    };
    const Case cases[] = {
        {"PlayerLevel0", INT_MAX, 15},  // would overflow the unit's health
        {"PlayerLevel14", -1, 0},       // would heal what it hits
        {"PlayerLevel7", 16, 15},
        {"PlayerLevel3", 0, 0},         // an empty slot
        {"PlayerLevel4", 15, 15},
        {game::saved_keys::kGridLevel, 0, 1},            // no board at all
        {game::saved_keys::kGridLevel, INT_MIN, 1},
        {game::saved_keys::kGridLevel, 3, 3},
        {game::saved_keys::kLevel, -7, 1},
        {game::saved_keys::kLevel, 1, 1},
        {game::saved_keys::kLevel, 900000, 900000},      // far levels are real levels
        {"PlayerLevel15", 99, 99},      // not a slot of the board: not the game's to judge
        {game::saved_keys::kTotalMoney, -5, -5},         // a debt is a value the game can hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        platform::MemoryPrefStore store({{c.key, c.stored}});
        platform::Log log;
        holdSavedValuesToTheirMeaning(store, log);
        EXPECT_EQ(store.all(), (std::map<std::string, std::int32_t>{{c.key, c.held}})) << "nothing else is added";
        const bool changed = c.held != c.stored;
        ASSERT_EQ(log.entries().size(), changed ? 1u : 0u);
        if (changed) {
            EXPECT_EQ(log.entries().front().level, platform::LogLevel::Warning);
            EXPECT_TRUE(log.contains(std::string("Saved value ") + c.key + " = " + std::to_string(c.stored)));
        }
    }
}

class SavedValueLimitsInTheGame : public testing::GameFixture {};

TEST_F(SavedValueLimitsInTheGame, ASceneLoadRestoresAFaultySaveAsAPlayableBoard) {
    store().setInt("PlayerLevel0", INT_MAX);
    store().setInt(game::saved_keys::kGridLevel, 0);
    store().setInt(game::saved_keys::kFirstStart, 1);
    launch();
    stepSeconds(0.5);  // the board is laid out shortly after the load
    EXPECT_EQ(store().getInt("PlayerLevel0"), 15);
    EXPECT_EQ(store().getInt(game::saved_keys::kGridLevel), 1);
    EXPECT_EQ(engine().log().count(platform::LogLevel::Warning), 2u);
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace tz::quarn::game
