// Choosing the template for a level number, and the money pickups with their persisted
// collected marks.
#include <gtest/gtest.h>

#include "game/app/game_messages.hpp"
#include "game/app/saved_keys.hpp"
#include "game/level/level_manager.hpp"
#include "level_fixture.hpp"
#include "platform/particles/particle_system.hpp"
#include "support/game_fixture.hpp"

namespace tz::quarn::testing {
namespace {

// The expected values fit two ranges. Up to level 16 the index is level - 1 wrapped into the
// template count, also below zero: 6 of 5 gives 5 mod 5 = 0, and -5 of 16 gives -6 wrapped to 10.
// Above 16 it is the remainder of level by count, with 0 replaced by 1 where there is a second
// template: 17 of 5 gives 2, 20 of 5 gives 1, 40 of 1 gives 0.
TEST(TemplateChoice, LevelNumbersWalkThroughTheTemplates) {
    struct Case {
        int level, templates, index;
    } cases[] = {
        {1, 16, 0},  {2, 16, 1},  {16, 16, 15}, {17, 16, 1}, {31, 16, 15}, {32, 16, 1},
        {33, 16, 1}, {48, 16, 1}, {6, 5, 0},    {17, 5, 2},  {20, 5, 1},   {3, 1, 0},
        {40, 1, 0},  // an edited save file must still name a template
        {0, 16, 15}, {-5, 16, 10}, {INT32_MIN, 16, 15}, {INT32_MAX, 16, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::LevelManager::TemplateIndexFor(c.level, c.templates), c.index)
            << "level " << c.level << " of " << c.templates;
    }
    // With no templates there is no valid index, so the answer is -1 and callers must check it
    // before indexing.
    EXPECT_EQ(game::LevelManager::TemplateIndexFor(1, 0), -1);
}

class MoneyTest : public LevelFixture {
protected:
    // Pickups stand at z = 10, 15, 20 and so on. Only the second is worth 100, so a mix-up in
    // order shows in the values.
    game::Level& placeWithPickups(int count) {
        game::LevelTemplate t = emptyLevel();
        for (int i = 0; i < count; ++i) {
            t.pickups.push_back({platform::Vec3(0.0f, 0.5f, 10.0f + 5.0f * i), i == 1 ? 100 : 60});
        }
        return place(t);
    }
};

TEST_F(MoneyTest, PickupsAreNumberedAndCollectedOnesStayHidden) {
    // The mark must be stored before SetIdMoney runs. The key is spelled out, not built by the
    // helper, so a changed key format fails here instead of losing saved marks.
    store().setInt("CollectMoney1", 1);
    game::Level& level = placeWithPickups(3);
    level.SetIdMoney();
    ASSERT_EQ(level._moneyList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        game::Money& m = *level._moneyList[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.ID(), i);
        EXPECT_EQ(m.gameObject().activeSelf(), i != 1) << i;
    }
    EXPECT_EQ(level._moneyList[0]->MoneyCount(), 60);
    EXPECT_EQ(level._moneyList[1]->MoneyCount(), 100);
}

TEST_F(MoneyTest, CollectingRemembersThePickupUntilTheLevelIsWon) {
    game::Level& level = placeWithPickups(3);
    level.SetIdMoney();
    // Placed: every pickup's mark is stored, as not taken.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store().getInt(game::saved_keys::collectMoney(i), -1), 0) << i;
    game::Money& second = *level._moneyList[1];
    second.Collect();
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(store().getInt("CollectMoney1"), 1);
    // The default of -1 tells a stored 0 from a missing key: the neighbour's mark must still
    // exist.
    EXPECT_EQ(store().getInt("CollectMoney0", -1), 0);
    const auto& played = scene().system<platform::EffectRecord>().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "CoinSparkle");
    EXPECT_FLOAT_EQ(played[0].position.y, 0.5f + game::Money::kCollectEffectRise);

    // Resetting has to write 0 to each key; erasing the keys would read back as -1 below.
    level.ResetCollectMoney();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store().getInt(game::saved_keys::collectMoney(i), -1), 0) << i;
}

// The real game scene: the level manager places the template of the stored level and the
// success message clears the marks of its pickups.
class LevelManagerTest : public GameFixture {
protected:
    // Looked up at each call, since launch() reloads the scene and a kept reference would point at
    // the old manager.
    game::LevelManager& manager() { return get<game::LevelManager>("LevelManager"); }
};

TEST_F(LevelManagerTest, PlacesTheTemplateOfTheStoredLevel) {
    struct Case {
        int level, index;
    } cases[] = {{1, 0}, {2, 1}, {16, 15}, {17, 1}, {32, 1}};
    for (const Case& c : cases) {
        // Stored before launch(), which picks the template while loading.
        store().setInt(game::saved_keys::kLevel, c.level);
        launch();
        ASSERT_TRUE(manager().CurrentLevel()) << c.level;
        EXPECT_EQ(manager().CurrentLevel()->_templateIndex, c.index) << c.level;
        EXPECT_EQ(manager().levelCount(), 16u);
        EXPECT_NE(scene().findWithTag("LevelEnd"), nullptr);
        EXPECT_NE(scene().findWithTag("Sound"), nullptr);
    }
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
}

TEST_F(LevelManagerTest, CollectedPickupStaysGoneAfterRestartAndReturnsAfterSuccess) {
    launch();
    game::Level& level = *manager().CurrentLevel();
    // Nothing here calls SetIdMoney: launching must already have numbered the pickups.
    ASSERT_GE(level._moneyList.size(), 2u);
    level._moneyList[1]->Collect();

    launch();  // a restart reloads the scene
    game::Level& again = *manager().CurrentLevel();
    EXPECT_TRUE(again._moneyList[0]->gameObject().activeSelf());
    EXPECT_FALSE(again._moneyList[1]->gameObject().activeSelf());

    // Sent directly, so no run has to be won. It clears the marks at once, while the pickup itself
    // is checked after the next launch.
    manager().Receive(game::OpenSuccessPanelEventArgs());
    EXPECT_EQ(store().getInt("CollectMoney1"), 0);
    launch();
    EXPECT_TRUE(manager().CurrentLevel()->_moneyList[1]->gameObject().activeSelf());
}

}  // namespace
}  // namespace tz::quarn::testing
