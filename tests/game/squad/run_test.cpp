// The run half of the player manager in the real game scene: the waves, the start
// measurements, the camera, money, falls and the two endings with their delays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/app_initializer.hpp"
#include "app/game_manager.hpp"
#include "game/app/game_messages.hpp"
#include "game/level/level.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/money.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/ui/image_graphic.hpp"
#include "support/game_fixture.hpp"

namespace tz::quarn::testing {
namespace {

using framework::core::BaseEventArgs;
using game::Player;
using RunState = game::Player::RunState;

// Notes the messages that pass one level of the tree.
class Probe : public framework::core::IReceivable {
public:
    void Receive(const BaseEventArgs& e) override {
        // The message is only lent for the call, so its type name is kept instead of a pointer.
        // typeid on the base reference gives the dynamic type, and a money update leaves its
        // amount as well.
        seen.push_back(typeid(e).name());
        if (auto* money = framework::core::exactly<game::UpdateMoneyEventArgs>(e)) amounts.push_back(money->MoneyCount);
    }
    std::weak_ptr<const void> receivableLife() const override { return life_.watch(); }
    template <class T>
    int count() const {
        int n = 0;
        for (const auto& s : seen) n += s == typeid(T).name() ? 1 : 0;
        return n;
    }
    std::vector<std::string> seen;
    std::vector<std::int32_t> amounts;

private:
    platform::Lifetime life_;
};

class RunTest : public GameFixture {
protected:
    // A saved board of three rows with these levels on these slots, at this level number.
    void launchWith(const std::map<int, int>& slotLevels, int level = 1) {
        // The store has to be filled before the launch, because the board restores the squad from
        // it. The probes join only after that, so messages sent while the game starts are not
        // noted.
        store().setInt("FirstStart", 1);
        store().setInt("GridLevel", 3);
        store().setInt("Level", level);
        for (const auto& [slot, unitLevel] : slotLevels) store().setInt("PlayerLevel" + std::to_string(slot), unitLevel);
        launch();
        stepSeconds(0.1);  // the board lays out and restores the squad
        get<game::AppInitializer>("AppInitializer").topMediator()->Add(top);
        get<game::GameManager>("GameManager").gameMediator()->Add(sideways);
        ASSERT_EQ(players().size(), slotLevels.size());
    }
    game::PlayerManager& manager() { return get<game::PlayerManager>("PlayerManager"); }
    const std::vector<platform::Ref<Player>>& players() { return manager().Players(); }
    Player& onSlot(int id) {
        for (const auto& p : players()) {
            // A unit may be gone or have no grid, so both are tested first. With no match there is
            // nothing to return by reference, and the process is stopped.
            if (p && p->Grid() && p->Grid()->Id() == id) return *p;
        }
        ADD_FAILURE() << "no unit on slot " << id;
        std::abort();
    }
    // The start button's message, down the real route.
    void startRun() { get<game::GameManager>("GameManager").Receive(game::StartGameEventArgs()); }
    // A hit no unit survives.
    static void knockDown(Player& p) { p.UpdateHealth(p.Health() + 100); }

    std::vector<std::pair<std::string, float>> designEvents() {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : engine().get<platform::SdkEventLog>().events()) {
            if (e.value("kind", "") == "design") out.emplace_back(e["id"].get<std::string>(), e["value"].get<float>());
        }
        return out;
    }

    Probe top;       // what the game manager passes on to the UI manager
    Probe sideways;  // what the player manager tells the other gameplay managers
};

TEST_F(RunTest, TheRowsSetOffAQuarterOfASecondApartInRealTime) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        // Slots 2, 7 and 12 put one unit in each row, as a row holds five slots.
        launchWith({{2, 1}, {7, 1}, {12, 1}});
        startRun();
        if (paused) engine().time().timeScale = 0.0f;
        const float startZ = onSlot(12).transform().position().z;
        EXPECT_EQ(onSlot(2).runState(), RunState::Running);
        EXPECT_EQ(onSlot(7).runState(), RunState::Idle);
        // The checks straddle the marks at 0.25 and 0.5 seconds: at 0.2 the second row still
        // waits, at 0.3 it runs while the third waits, and at 0.55 the third runs too. The times
        // are the same with the game paused.
        stepSeconds(0.2);
        EXPECT_EQ(onSlot(7).runState(), RunState::Idle);
        stepSeconds(0.1);
        EXPECT_EQ(onSlot(7).runState(), RunState::Running);
        EXPECT_EQ(onSlot(12).runState(), RunState::Idle);
        stepSeconds(0.25);
        EXPECT_EQ(onSlot(12).runState(), RunState::Running);
        EXPECT_FALSE(onSlot(12).Col()->isTrigger) << "the wave makes the body solid";
        stepSeconds(0.5);
        EXPECT_EQ(onSlot(12).transform().position().z == startZ, paused) << "only the movement follows the pause";
        engine().time().timeScale = 1.0f;
    }
}

TEST_F(RunTest, TheStartReportsTheSquadsBoughtLevels) {
    launchWith({{0, 1}, {1, 2}, {2, 4}}, 3);
    // The images are half filled first, so that the reset to 0 at the start can be seen.
    for (const auto& p : players()) p->InnerImage()->setFillAmount(0.5f);
    startRun();
    const std::vector<std::pair<std::string, float>> expected = {
        {"LevelStart:00003:PlayerAverage", 2.0f},  // 7 / 3, truncated
        {"LevelStart:00003:PlayerCount", 3.0f},
        {"LevelStart:00003:PlayerMax", 4.0f},
    };
    EXPECT_EQ(designEvents(), expected);
    for (const auto& p : players()) EXPECT_EQ(p->InnerImage()->fillAmount(), 0.0f);
}

TEST_F(RunTest, TheFailDistanceIsSentForTheSecondLastAndTheLastFall) {
    launchWith({{0, 1}, {1, 1}, {2, 1}}, 12);
    startRun();
    const float dist = manager().Dist();
    ASSERT_GT(dist, 0.0f);
    knockDown(onSlot(0));
    // The three events so far are the start measurements. A distance goes out only when a fall
    // leaves one unit or none.
    EXPECT_TRUE(designEvents().size() == 3) << "two units left: no distance yet";
    Player& second = onSlot(1);
    second.transform().setPosition(platform::Vec3(-1.0f, 0.0f, 20.336f));
    knockDown(second);
    Player& last = onSlot(2);
    last.transform().setPosition(platform::Vec3(0.0f, 0.0f, 30.0f));
    knockDown(last);
    const auto events = designEvents();
    ASSERT_EQ(events.size(), 5u);
    // This is the share of the track rounded to two places: if dist were 120, z 20.336 would give
    // 0.169 and so 0.17, and z 30 would give 0.25.
    auto share = [dist](double z) { return static_cast<float>(std::round(z / dist * 100.0) / 100.0); };
    EXPECT_EQ(events[3], (std::pair<std::string, float>("LevelFail:00012:Distance", share(20.336))));
    EXPECT_EQ(events[4], (std::pair<std::string, float>("LevelFail:00012:Distance", share(30.0))));
    EXPECT_TRUE(players().empty());
}

TEST_F(RunTest, TheFailPanelIsAskedForOnceASecondAfterTheLastFall) {
    launchWith({{0, 1}, {1, 1}});
    startRun();
    stepFrames(1);
    knockDown(onSlot(0));
    // Both units fall before the next frame, yet one panel is asked for; the long wait at the end
    // shows that no second one follows.
    knockDown(onSlot(1));
    stepSeconds(0.9);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 1);
    stepSeconds(5.0);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 1);
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 0);
}

TEST_F(RunTest, EachFrameWithAnArrivalAsksForTheSuccessPanelTwoSecondsLater) {
    launchWith({{0, 1}, {1, 1}, {2, 1}});
    startRun();
    stepFrames(1);
    onSlot(0).OnLevelEndHandler();
    onSlot(1).OnLevelEndHandler();  // the same frame: one message
    stepFrames(1);
    onSlot(2).OnLevelEndHandler();  // the next frame: one more
    // Two waits of two seconds are running, one frame apart. At 1.9 seconds neither is over and at
    // 2.1 both are, as a frame is far shorter than the 0.1 to spare.
    stepSeconds(1.9);
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 2);
    // Each success goes up once and sideways once, to the level manager among others.
    EXPECT_EQ(sideways.count<game::OpenSuccessPanelEventArgs>(), 2);
}

TEST_F(RunTest, AUnitAtTheFinishKeepsTheRunFromFailingWhenTheOthersFall) {
    launchWith({{0, 1}, {1, 1}, {2, 1}});
    startRun();
    stepFrames(1);
    Player& arrived = onSlot(0);
    // The arrival is played by hand: the end is reported, then the movement is stopped and the
    // collider opened, so the unit stays in the squad without running on.
    arrived.OnLevelEndHandler();
    arrived.KillMoveTween();
    arrived.OpenColliderTrigger();
    knockDown(onSlot(1));
    knockDown(onSlot(2));
    stepSeconds(4.0);
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 1);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 0);
    ASSERT_EQ(players().size(), 1u);
    EXPECT_EQ(players()[0]->runState(), RunState::Stopped);
}

TEST_F(RunTest, WhilePausedTheEndWaitsAndTheCameraKeepsClosingIn) {
    launchWith({{0, 1}});
    startRun();
    stepFrames(1);
    onSlot(0).OnLevelEndHandler();
    stepFrames(1);
    engine().time().timeScale = 0.0f;
    platform::Transform& camera = manager().camera()->transform();
    const float frontZ = onSlot(0).transform().position().z;
    const platform::Vec3 target(0.0f, 7.0f, frontZ - 4.6f);
    const platform::Vec3 before = camera.position();
    stepFrames(1);
    // Each frame closes 0.075 of the remaining gap: from 10 away the camera moves 0.75 and has
    // 9.25 left. After 100 frames less than a thousandth remains. The time scale plays no part, so
    // the camera arrives even during the pause.
    const platform::Vec3 expected = before + (target - before) * 0.075f;
    EXPECT_NEAR(glm::distance(camera.position(), expected), 0.0f, 1e-4f) << "a fixed share of the way each frame";
    stepSeconds(5.0);
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 0);
    EXPECT_NEAR(glm::distance(camera.position(), target), 0.0f, 1e-3f);
    engine().time().timeScale = 1.0f;
    // The delay counts game time, unlike the waves, which count real time, so the five paused
    // seconds have used up none of it.
    stepSeconds(2.1);
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 1);
}

TEST_F(RunTest, EarnedMoneyGoesUpAsAMoneyUpdate) {
    launchWith({{0, 1}});
    startRun();
    onSlot(0).OnMoneyTriggerHandler(30);
    EXPECT_EQ(top.amounts, std::vector<std::int32_t>{30});
}

TEST_F(RunTest, ARunWithoutUnitsFails) {
    // FirstStart set to 1 with no stored units gives an empty board; a fresh launch without it
    // restores a first unit.
    store().setInt("FirstStart", 1);
    launch();
    stepSeconds(0.1);
    get<game::AppInitializer>("AppInitializer").topMediator()->Add(top);
    ASSERT_TRUE(manager().Players().empty());
    startRun();
    stepSeconds(1.1);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 1);
    EXPECT_TRUE(designEvents().empty()) << "no measurements of an empty squad";
}

// Played through: the first purchase of a fresh player meets the level-1 enemy in its
// lane, wins the fight and reaches the finish.
TEST_F(RunTest, AFreshPlayersFirstPurchaseWinsLevelOne) {
    launch();
    stepSeconds(0.1);
    get<game::AppInitializer>("AppInitializer").topMediator()->Add(top);
    get<game::GameManager>("GameManager").Receive(game::CreateNewPlayerButtonEventArg());
    ASSERT_EQ(players().size(), 2u) << "the unit a first launch restores, and the one bought";
    // Entry 0 is the restored unit and entry 1 the new one. A ref is kept because the unit could
    // fall on the way.
    const platform::Ref<Player> bought = players()[1];
    startRun();
    auto moving = [this] {
        for (const auto& p : players()) {
            if (p && (p->runState() == RunState::Running || p->runState() == RunState::SteppingBack)) return true;
        }
        return false;
    };
    // The first 60 frames run without asking, so a moment early on with no unit moving does not
    // end the loop. The cap of 3600 frames ends it if a unit never stops.
    for (int frame = 0; frame < 60 * 60 && (frame < 60 || moving()); ++frame) stepFrames(1);
    stepSeconds(2.1);
    // Both units take a stop slot, each in a frame of its own.
    EXPECT_EQ(top.count<game::OpenSuccessPanelEventArgs>(), 2);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 0);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->Health(), 6) << "two bumps against the level-1 enemy of its lane";
    for (const auto& p : players()) EXPECT_EQ(p->runState(), RunState::Stopped);
    // What the units earned besides the coins they took and their two stop slots: the one
    // enemy they brought down.
    int earned = 0;
    // The purchase arrives as a negative amount and counts as 0. Taken coins are the ones switched
    // off in the level. Earnings less those coins and two stop slots of 30 leave the 20 for one
    // level-1 enemy.
    for (std::int32_t amount : top.amounts) earned += std::max(amount, 0);  // not the purchase
    int coins = 0;
    for (const auto& money : get<game::LevelManager>("LevelManager").CurrentLevel()->MoneyList()) {
        if (money && !money->gameObject().activeSelf()) coins += money->MoneyCount();  // taken
    }
    EXPECT_GT(coins, 0);
    EXPECT_EQ(earned - coins - 2 * 30, 20);
}

// Played through: one level-1 unit against the strong hazards of a late level falls at
// the first enemy of its lane, and the run fails a second later.
TEST_F(RunTest, AWeakSquadAtALateLevelFalls) {
    launchWith({{0, 1}}, 14);
    startRun();
    int fallFrame = -1;
    // The loop ends with the first fail panel, or at its cap if none comes. fallFrame keeps the
    // first frame on which the squad was empty and stays -1 if that never happens.
    for (int frame = 0; frame < 60 * 30 && top.count<game::OpenFailPanelEventArgs>() == 0; ++frame) {
        stepFrames(1);
        if (fallFrame < 0 && players().empty()) fallFrame = frame;
    }
    ASSERT_GE(fallFrame, 0);
    EXPECT_EQ(top.count<game::OpenFailPanelEventArgs>(), 1);
    const auto events = designEvents();
    // The last event belongs to the fall of the only unit; a share between 0 and 1 puts it past
    // the start and short of the finish.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "LevelFail:00014:Distance");
    EXPECT_GT(events.back().second, 0.0f);
    EXPECT_LT(events.back().second, 1.0f);
}

}  // namespace
}  // namespace tz::quarn::testing
