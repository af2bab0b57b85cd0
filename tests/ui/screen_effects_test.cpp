// The screens' own motion stays presentation: the wallet's label that the rules write (and
// the driver reports) holds the exact sum while the drawn one counts; the tutorial pointer
// taps beside the label it points at, turns to START after the merge hint and is gone once
// the run starts; the curtain over a loaded scene lets the first press through.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "driver/driver.hpp"
#include "framework/utility/abbrevation_utility.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/driver_line.hpp"

namespace tz::quarn::testing {
namespace {

using tools::Json;

class ScreenEffectsTest : public ::testing::Test {
protected:
    ScreenEffectsTest() : driver_(std::make_unique<tools::Driver>(platform::HostConfig{})) {}

    Json run(const std::string& line) { return runDriverLine(*driver_, line); }
    platform::GameObject* find(const std::string& name) { return driver_->engine().scene()->find(name); }
    bool showing(const std::string& name) {
        platform::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& name) { return find(name)->getComponent<platform::Label>()->text(); }
    platform::ScreenRect rect(const std::string& name) { return find(name)->getComponent<platform::UiRect>()->screenRect(); }

    // The pointer's picture stands clear of the line of text on the button it points at.
    void expectClearOfLabel(const std::string& picture, const std::string& button) {
        const platform::ScreenRect hand = rect(picture);
        const platform::ScreenRect target = rect(button);
        const platform::Label* label = find(button + "-text")->getComponent<platform::Label>();
        const float scale = find("ScreensCanvas")->getComponent<platform::Canvas>()->scaleFactor();
        const float lineBottom = target.center().y - 0.5f * label->fontSize() * scale;
        EXPECT_LE(hand.y + hand.h, lineBottom + 1.0f) << picture << " covers the label of " << button;
        EXPECT_GT(hand.y + hand.h, target.y) << picture << " points at " << button;
    }

    std::unique_ptr<tools::Driver> driver_;
};

TEST_F(ScreenEffectsTest, ThePointerTapsBesideItsLabelTurnsToStartAndLeavesWithTheRun) {
    run("step 0.5");
    ASSERT_TRUE(showing("HandPicture"));
    expectClearOfLabel("HandPicture", "buy");
    float smallest = rect("HandPicture").w, largest = smallest;
    for (int i = 0; i < 20; ++i) {
        run("step 0.05");
        smallest = std::min(smallest, rect("HandPicture").w);
        largest = std::max(largest, rect("HandPicture").w);
    }
    EXPECT_LT(smallest, largest * 0.9f) << "it taps";

    run("tap buy");  // a first launch has one unit and the price of one more
    EXPECT_FALSE(showing("StartPointer")) << "the merge hint is showing";
    run("drag 1 0");
    run("step 3.5");  // the rules take the hint's pointer away
    EXPECT_FALSE(showing("Hand"));
    ASSERT_TRUE(showing("StartPointer"));
    expectClearOfLabel("StartPointer", "start");

    run("tap start");
    run("step 0.05");
    EXPECT_FALSE(showing("StartPointer"));
    EXPECT_FALSE(showing("HandPicture"));
}

TEST_F(ScreenEffectsTest, ThePointerRidesNotIntoTheRun) {
    run("step 0.5");
    run("tap buy");
    run("step 0.5");
    ASSERT_TRUE(showing("Hand")) << "the rules keep the hint's pointer for three seconds";
    run("tap start");
    run("step 0.05");
    EXPECT_TRUE(showing("Hand"));
    EXPECT_TRUE(run("state")["hand"]["active"].get<bool>()) << "the rules' pointer is untouched";
    EXPECT_FALSE(showing("HandPicture")) << "but nothing of it is drawn";
}

TEST_F(ScreenEffectsTest, TheWalletLabelTheDriverReportsIsExactWhileTheDrawnOneCounts) {
    run("set Tutorial 3");
    run("set FirstStart 1");
    run("set PlayerLevel0 3");
    run("set PlayerLevel2 3");
    run("set TotalMoney 1000");
    run("reload");
    run("step 0.5");
    run("tap start");
    int before = run("state")["total_money"].get<int>();
    bool sawCounting = false;
    for (int frame = 0; frame < 60 * 20 && !sawCounting; ++frame) {
        run("step 0.0166667");
        const Json s = run("state");
        const int money = s["total_money"].get<int>();
        const std::string exact = framework::utility::AbbrevationUtility::AbbreviateNumber(static_cast<float>(money));
        ASSERT_EQ(s["labels"]["wallet"].get<std::string>(), exact);
        ASSERT_EQ(text("WalletText"), exact);
        if (money != before) sawCounting = text("WalletShown") != exact;
        before = money;
    }
    ASSERT_TRUE(sawCounting) << "the drawn wallet counts up";
    run("step 1.5");
    EXPECT_EQ(text("WalletShown"), text("WalletText"));
}

TEST_F(ScreenEffectsTest, TheCurtainOfALoadedSceneTakesNoPress) {
    run("step 0.1");  // the board has laid itself out
    ASSERT_TRUE(showing("Curtain"));
    run("tap buy");
    EXPECT_EQ(run("state")["squad"].size(), 2u) << "the first press buys";
    run("step 0.5");
    EXPECT_FALSE(showing("Curtain"));
}

}  // namespace
}  // namespace tz::quarn::testing
