/*
 * Drives the board screen, its panels and the tutorial pointer through a launched game, and checks
 * labels, button states, saved keys, sounds and the lines in the SDK log. Saved keys written
 * before launch() choose the starting state, such as tutorial stage, level and money. After that,
 * a test acts through a finger tap, a direct button click, a message handed to the game manager or
 * a presenter call. Scene loads wait for a frame, so tests that cross a reload step frames before
 * they look at the new scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_manager.hpp"
#include "game/app/game_messages.hpp"
#include "game/app/saved_keys.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "screens_fixture.hpp"
#include "ui/game_play_presenter.hpp"
#include "ui/ui_manager.hpp"

namespace tz::quarn::testing {
namespace {

using game::GameManager;

class ScreensTest : public ScreensFixture {
protected:
    // The object must carry a Button: the component is dereferenced without a check, while a
    // missing object already aborts in object().
    platform::Button& button(const std::string& name) { return *object(name).getComponent<platform::Button>(); }
    std::string text(const std::string& name) { return object(name).getComponent<platform::Label>()->text(); }
    // Messages from the run reach the screens through the game manager, as in play.
    void fromRun(const game::BaseEventArgs& message) { get<GameManager>("GameManager").Receive(message); }
    // Counts since the device was made, so a second play of the same clip reads as 2. The cast is
    // unchecked and relies on the fixture's engine running with the recording device.
    std::size_t sounds(const std::string& clip) {
        return static_cast<platform::RecordingAudioDevice&>(engine().get<platform::AudioDevice>()).count(clip);
    }
    // Where `line` stands among the SDK calls, or -1.
    int indexOf(const std::string& line, std::size_t from = 0) {
        // The index counts from `from`, not from the start of the log, so two results can be
        // compared only when both used the same `from`.
        auto all = events(from);
        auto it = std::find(all.begin(), all.end(), line);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }
    // Depth is dropped, so the pointer may keep a z of its own and still compare equal to a button
    // or unit position.
    platform::Vec2 handPos() {
        platform::Vec3 p = object("Hand").transform().position();
        return {p.x, p.y};
    }
};

TEST_F(ScreensTest, FirstLaunchPointsAtTheBuyButtonAndHoldsTheStartButton) {
    launch();
    EXPECT_EQ(text("LevelText"), "关卡1");
    EXPECT_EQ(text("WalletText"), "100");
    EXPECT_TRUE(active("Hand"));
    platform::Vec3 buy = object("buy").transform().position();
    EXPECT_EQ(handPos(), platform::Vec2(buy.x, buy.y));
    EXPECT_TRUE(button("buy").interactable());
    EXPECT_TRUE(active("start"));
    EXPECT_FALSE(button("start").interactable());
    for (const char* panel : {"SuccessPanel", "FailPanel", "SettingsPanel"}) EXPECT_FALSE(active(panel)) << panel;

    const int started = indexOf(publisher("level_started", 1));
    const int progressed = indexOf(progression("Start", "Level00001"));
    // A missing progression line gives -1, so once `started` is known to be 0 or more, the next
    // check covers both its presence and its order.
    ASSERT_GE(started, 0);
    EXPECT_GT(progressed, started);

    // The held start button takes the press and does nothing with it.
    tap("start");
    // A start that went through would hide both buttons, so finding both still active shows that
    // the press had no effect.
    EXPECT_TRUE(active("start"));
    EXPECT_TRUE(active("buy"));
}

TEST_F(ScreensTest, ReturningPlayerStartsAtOnceAndTheStartHidesBothButtons) {
    // Stage 3 is past the hints. It has to be stored before the launch, which reads it to decide
    // on the pointer and the start button.
    store().setInt(game::saved_keys::kTutorial, 3);
    launch();
    EXPECT_FALSE(active("Hand"));
    EXPECT_TRUE(button("start").interactable());
    tap("start");
    EXPECT_FALSE(active("start"));
    EXPECT_FALSE(active("buy"));
}

TEST_F(ScreensTest, BuyButtonNeedsAHundredOnTheFirstFrame) {
    struct Case {
        int wallet;
        bool interactable;
    };
    // The price is inclusive: exactly 100 enables the button and 99 does not. Each case launches
    // afresh, because the state under test is the one the screen sets up by itself. The button
    // stays visible even when it can't be pressed.
    for (const Case& c : {Case{100, true}, Case{99, false}, Case{0, false}}) {
        store().setInt(game::saved_keys::kTotalMoney, c.wallet);
        launch();
        EXPECT_EQ(button("buy").interactable(), c.interactable) << c.wallet;
        EXPECT_TRUE(active("buy")) << c.wallet;
    }
}

TEST_F(ScreensTest, MoneyUpdatesMoveTheWalletAndOnlyWinningsTheLevelMoney) {
    struct Case {
        int amount;
        int total;
        int money;
        bool buyReacts;
    };
    // From a wallet of 200 and level money of 5: -100 leaves 100, still enough to buy; -101 leaves
    // 99, one short; +60 raises both, to 260 and 65. Spending never lowers the level money.
    const Case cases[] = {{-100, 100, 5, true}, {-101, 99, 5, false}, {60, 260, 65, true}, {0, 200, 5, true}};
    for (const Case& c : cases) {
        store().setInt(game::saved_keys::kTotalMoney, 200);
        store().setInt(game::saved_keys::kMoney, 5);
        store().setInt(game::saved_keys::kTutorial, 3);
        launch();
        // With an amount of 0 the total stays 200, so only a label that was really rewritten can
        // lose this text.
        object("WalletText").getComponent<platform::Label>()->setText("stale");
        fromRun(game::UpdateMoneyEventArgs(c.amount));
        EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), c.total) << c.amount;
        EXPECT_EQ(store().getInt(game::saved_keys::kMoney), c.money) << c.amount;
        EXPECT_EQ(text("WalletText"), std::to_string(c.total)) << c.amount;
        EXPECT_EQ(button("buy").interactable(), c.buyReacts) << c.amount;
    }
}

TEST_F(ScreensTest, WalletShowsTheShortFormAndTheLevelLabelPlainDigits) {
    launch();
    // Calls the presenter directly, so the saved wallet plays no part in what the label shows.
    auto& presenter = get<game::GamePlayPresenter>("GamePlayPresenter");
    // Halves go to the even digit: 1050 gives 1.0K and 1250 gives 1.2K, while 1150 rises to 1.2K
    // and 1550 to 1.6K. The top value stays at 999.9K instead of rounding up to 1000.0K.
    const std::pair<int, const char*> wallet[] = {
        {950, "950"}, {1050, "1.0K"}, {1150, "1.2K"}, {1250, "1.2K"}, {1550, "1.6K"}, {999999, "999.9K"}};
    for (const auto& [amount, shown] : wallet) {
        presenter.UpdateMoney(amount);
        EXPECT_EQ(text("WalletText"), shown) << amount;
    }
    presenter.UpdateLevel(12);
    EXPECT_EQ(text("LevelText"), "关卡12");
}

TEST_F(ScreensTest, SuccessShowsTheLevelMoneyAndNextLevelReportsThenReloads) {
    store().setInt(game::saved_keys::kLevel, 12);
    store().setInt(game::saved_keys::kMoney, 1550);
    store().setInt(game::saved_keys::kTotalMoney, 2000);
    launch();
    EXPECT_GE(indexOf(progression("Start", "Level00012")), 0);

    fromRun(game::OpenSuccessPanelEventArgs());
    EXPECT_TRUE(active("SuccessPanel"));
    // The panel writes the sum in full, where the wallet's short form would read 1.6K.
    EXPECT_EQ(text("LevelMoneyText"), "1550");
    EXPECT_EQ(sounds("success"), 1u);
    // A repeated message is not swallowed: the sound plays again.
    fromRun(game::OpenSuccessPanelEventArgs());
    EXPECT_EQ(sounds("success"), 2u);

    const std::size_t before = eventCount();
    const int loads = engine().sceneLoads();
    // Clicked directly rather than tapped, because tap() also steps a frame and the reload would
    // be over before the pending state could be checked.
    ASSERT_TRUE(button("next").click());
    // Reported with the level that was played, then the number moves on before the reload.
    const auto sent = events(before);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], publisher("level_completed", 12));
    EXPECT_EQ(sent[1], progression("Complete", "Level00012"));
    EXPECT_NE(sent[2].find(R"("id":"LevelComplete:00012:PlayerCount")"), std::string::npos) << sent[2];
    EXPECT_EQ(store().getInt(game::saved_keys::kLevel), 13);
    EXPECT_EQ(store().getInt(game::saved_keys::kMoney), 0);
    // The winnings are not paid out a second time here; only the level's own count returns to 0.
    EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), 2000);
    EXPECT_TRUE(engine().loadPending());

    // The first frame carries out the load, the second lets the new scene start and report its
    // level.
    stepFrames(1);
    EXPECT_EQ(engine().sceneLoads(), loads + 1);
    stepFrames(1);
    EXPECT_GE(indexOf(publisher("level_started", 13), before), 0);
    EXPECT_EQ(text("LevelText"), "关卡13");
}

TEST_F(ScreensTest, FailReportsPlaysAndRestartKeepsLevelAndWallet) {
    store().setInt(game::saved_keys::kLevel, 4);
    store().setInt(game::saved_keys::kTotalMoney, 300);
    store().setInt(game::saved_keys::kMoney, 70);
    launch();

    const std::size_t before = eventCount();
    fromRun(game::OpenFailPanelEventArgs());
    // Compares the whole list, so an extra SDK call or a swapped order fails too.
    EXPECT_EQ(events(before), (std::vector<std::string>{publisher("level_failed", 4), progression("Fail", "Level00004")}));
    EXPECT_EQ(sounds("fail"), 1u);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FALSE(active("SuccessPanel"));

    const std::size_t beforeRestart = eventCount();
    const int loads = engine().sceneLoads();
    // tap() steps one frame, which is enough for the load to be done by the next line.
    tap("restart");
    EXPECT_EQ(engine().sceneLoads(), loads + 1);
    EXPECT_EQ(store().getInt(game::saved_keys::kLevel), 4);
    EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), 300);
    EXPECT_EQ(store().getInt(game::saved_keys::kMoney), 0);
    stepFrames(1);
    // Searched from the restart on, since the launch already sent the same two lines for level 4.
    const auto again = events(beforeRestart);
    EXPECT_NE(std::find(again.begin(), again.end(), publisher("level_started", 4)), again.end());
    EXPECT_NE(std::find(again.begin(), again.end(), progression("Start", "Level00004")), again.end());
    EXPECT_FALSE(active("FailPanel"));
}

TEST_F(ScreensTest, MergeHintSwingsBetweenTheUnitsAndIsGoneAfterThreeSeconds) {
    launch();  // first launch: the pointer is on the buy button, the start button held
    ASSERT_NE(object("Hand").getComponent<platform::Animator>(), nullptr);
    store().setInt(game::saved_keys::kTutorial, 2);
    const platform::Vec3 p1(100, 200, 7), p2(400, 500, 9);
    // Only z differs from what handPos() reports, so the pointer should jump straight to the first
    // unit at (100, 200).
    fromRun(game::TutorialMergeEventArgs(p1, p2));
    EXPECT_EQ(store().getInt(game::saved_keys::kTutorial), 3);
    EXPECT_TRUE(button("start").interactable());
    EXPECT_EQ(handPos(), platform::Vec2(100, 200));

    const float slack = 12.0f;  // a frame or two of the 300-pixel leg
    // One leg takes a second: halfway at 0.5 s is (250, 350), the far unit is reached at 1 s, and
    // 1.5 s is halfway back. The last step brings the total to 3.1 s, past the hint's three.
    stepSeconds(0.5);
    EXPECT_EQ(object("Hand").getComponent<platform::Animator>(), nullptr);
    EXPECT_NEAR(handPos().x, 250.0f, slack);
    EXPECT_NEAR(handPos().y, 350.0f, slack);
    stepSeconds(0.5);
    EXPECT_NEAR(handPos().x, 400.0f, slack);
    stepSeconds(0.5);
    EXPECT_NEAR(handPos().x, 250.0f, slack);
    stepSeconds(1.6);
    // Looked up through the scene because object() aborts on a missing name. Inactive objects are
    // still found this way, so null means the pointer was removed, not hidden.
    EXPECT_EQ(scene().find("Hand"), nullptr);

    // Later hints only free the start button.
    get<game::GamePlayPresenter>("GamePlayPresenter").DeActivateStartButton();
    store().setInt(game::saved_keys::kTutorial, 2);
    fromRun(game::TutorialMergeEventArgs(p1, p2));
    EXPECT_TRUE(button("start").interactable());
    stepFrames(2);
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), 0u);
}

TEST_F(ScreensTest, MergeHintWaitsForStageTwo) {
    for (int stage : {0, 1, 3}) {
        // Launching at stage 0 keeps the start button held and the pointer present. The stage
        // under test is stored only afterwards, since a launch at stage 3 would free the button by
        // itself.
        store().setInt(game::saved_keys::kTutorial, 0);
        launch();
        store().setInt(game::saved_keys::kTutorial, stage);
        const platform::Vec2 before = handPos();
        fromRun(game::TutorialMergeEventArgs(platform::Vec3(1, 2, 3), platform::Vec3(4, 5, 6)));
        EXPECT_EQ(store().getInt(game::saved_keys::kTutorial), stage);
        EXPECT_FALSE(button("start").interactable()) << stage;
        EXPECT_EQ(handPos(), before) << stage;
    }
}

TEST_F(ScreensTest, PausedGameHoldsTheMergeHint) {
    launch();
    store().setInt(game::saved_keys::kTutorial, 2);
    fromRun(game::TutorialMergeEventArgs(platform::Vec3(100, 200, 0), platform::Vec3(400, 500, 0)));
    stepFrames(1);
    tap("settings");
    const platform::Vec2 held = handPos();
    // Longer than the hint's whole life, so a timer that ran on during the pause would have
    // removed the pointer.
    stepSeconds(5.0);
    EXPECT_EQ(handPos(), held);
    ASSERT_NE(scene().find("Hand"), nullptr);
    tap("settings-close");
    stepSeconds(3.1);
    EXPECT_EQ(scene().find("Hand"), nullptr);
}

// A new player's first minute, through the real input: the pointer asks for a purchase,
// the purchase spends the wallet and the merge hint frees the start button.
TEST_F(ScreensTest, FirstPurchaseSpendsTheWalletAndFreesTheStartButton) {
    launch();
    stepSeconds(0.1);  // the board is laid out shortly after the start
    tap("buy");
    // The first wallet of 100 pays for exactly one unit, which is why the buy button goes dead
    // below.
    EXPECT_EQ(store().getInt(game::saved_keys::kTotalMoney), 0);
    EXPECT_EQ(text("WalletText"), "0");
    EXPECT_FALSE(button("buy").interactable());
    // The purchase alone carries the tutorial through stage 2 to 3; no message is sent by hand
    // here.
    EXPECT_EQ(store().getInt(game::saved_keys::kTutorial), 3);
    EXPECT_TRUE(button("start").interactable());
    // The pointer is still there because the merge hint has only just begun its three seconds.
    EXPECT_TRUE(active("Hand"));
}

}  // namespace
}  // namespace tz::quarn::testing
