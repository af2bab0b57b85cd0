// The screens' own motion stays presentation: the wallet's label that the rules write (and
// the driver reports) holds the exact sum while the drawn one counts; the tutorial pointer
// taps beside the label it points at, turns to START after the merge hint and is gone once
// the run starts; the curtain over a loaded scene lets the first press through, darkens the
// held picture of the scene before and lifts, on game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "driver/driver.hpp"
#include "framework/utility/abbrevation_utility.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/held_picture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/driver_line.hpp"
#include "ui/screen_effects.hpp"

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

    // A keeper that holds a picture without drawing one: the scene after a load goes
    // through the same stages as under a renderer.
    void holdPictures() {
        keeping_ = platform::HeldPicture::of(driver_->engine()).attach([](platform::Scene&) { return true; });
    }
    platform::HeldPicture& held() { return platform::HeldPicture::of(driver_->engine()); }
    game::Curtain::Stage stage() { return find("Curtain")->getComponent<game::Curtain>()->stage(); }
    platform::Color curtainColor() { return find("Curtain")->getComponent<platform::Image>()->color(); }

    std::unique_ptr<tools::Driver> driver_;
    std::shared_ptr<platform::HeldPicture::Keeper> keeping_;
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

TEST_F(ScreenEffectsTest, ALoadDarkensTheHeldPictureOfTheSceneBeforeThenLiftsTheCurtain) {
    holdPictures();
    run("step 0.5");
    run("reload");
    ASSERT_TRUE(held().held()) << "the load kept the leaving scene's picture";
    EXPECT_EQ(held().tint().a, 0.0f) << "shown as it was until the new scene's first frame";

    using Stage = game::Curtain::Stage;
    struct Seen {
        Stage stage;
        bool held;
        float darkened;
        float curtain;
    };
    std::vector<Seen> seen;
    while (seen.size() < 40 && showing("Curtain")) {
        run("step 0.0166667");
        const bool shows = showing("Curtain");
        seen.push_back({stage(), held().held(), held().tint().a, shows ? curtainColor().a : 0.0f});
    }
    ASSERT_FALSE(showing("Curtain")) << "gone within two thirds of a second";
    const auto frames = [&](Stage s) { return std::count_if(seen.begin(), seen.end(), [s](const Seen& f) { return f.stage == s; }); };
    EXPECT_NEAR(frames(Stage::FadingOut), game::Curtain::kOutSeconds * 60, 1.0);
    EXPECT_NEAR(frames(Stage::FadingIn), game::Curtain::kInSeconds * 60, 1.0);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& f = seen[i];
        if (f.stage == Stage::FadingOut) {
            EXPECT_TRUE(f.held) << "frame " << i;
            EXPECT_EQ(f.curtain, 1.0f) << "the curtain stands whole under the darkening picture";
            if (i > 0) {
                EXPECT_GT(f.darkened, seen[i - 1].darkened) << "frame " << i;
            }
        } else {
            EXPECT_FALSE(f.held) << "frame " << i << ": the picture is let go once the curtain lifts";
            if (i > 0 && f.stage == Stage::FadingIn && seen[i - 1].stage == Stage::FadingIn) {
                EXPECT_LT(f.curtain, seen[i - 1].curtain) << "frame " << i;
            }
        }
    }
    EXPECT_GT(seen[frames(Stage::FadingOut) - 1].darkened, 0.95f) << "the picture ends in the curtain's colour";
}

TEST_F(ScreenEffectsTest, TheFirstSceneOfALaunchOnlyLiftsItsCurtain) {
    holdPictures();
    run("step 0.05");
    EXPECT_EQ(stage(), game::Curtain::Stage::FadingIn);
    EXPECT_FALSE(held().held());
    EXPECT_LT(curtainColor().a, 1.0f);
}

TEST_F(ScreenEffectsTest, ASceneThatDoesNotClaimTheHeldPictureNeverShowsIt) {
    holdPictures();
    run("step 0.5");
    run("reload");
    find("Curtain")->setActive(false);
    run("step 0.0166667");
    EXPECT_FALSE(held().held());
}

// The settings pause holds the curtain where it stands, in either stage; the panel opens
// over the curtain, so the held picture, which would lie over the panel, is let go.
TEST_F(ScreenEffectsTest, TheSettingsPauseHoldsTheCurtainUnderItsPanel) {
    struct Case {
        const char* what;
        double openAfter;
        game::Curtain::Stage stage;
    };
    for (const Case& c : {Case{"fading out", 0.1, game::Curtain::Stage::FadingOut},
                          Case{"fading in", 0.3, game::Curtain::Stage::FadingIn}}) {
        SCOPED_TRACE(c.what);
        driver_ = std::make_unique<tools::Driver>(platform::HostConfig{});
        holdPictures();
        run("step 0.5");
        run("reload");
        run("step " + std::to_string(c.openAfter));
        ASSERT_EQ(stage(), c.stage);
        run("tap settings");
        ASSERT_TRUE(run("state")["panels"]["settings"].get<bool>());
        EXPECT_FALSE(held().held());
        const float alpha = curtainColor().a;
        run("step 1");
        EXPECT_EQ(stage(), c.stage);
        EXPECT_EQ(curtainColor().a, alpha) << "held where it stood";
        platform::GameObject* curtain = find("Curtain");
        platform::GameObject* panel = find("SettingsPanel");
        const platform::Transform* canvas = curtain->transform().parent();
        ASSERT_EQ(canvas, panel->transform().parent());
        std::size_t curtainAt = 0, panelAt = 0;
        for (std::size_t i = 0; i < canvas->childCount(); ++i) {
            if (&canvas->child(i) == &curtain->transform()) curtainAt = i;
            if (&canvas->child(i) == &panel->transform()) panelAt = i;
        }
        EXPECT_LT(curtainAt, panelAt) << "the panel is drawn over the curtain";
        run("tap settings-close");
        run("step 0.5");
        EXPECT_FALSE(showing("Curtain"));
    }
}

// The curtain and the held picture are drawn, never played: a session with pictures held
// and one without step to the same digests across loads.
TEST_F(ScreenEffectsTest, HeldPicturesChangeNoDigest) {
    auto plain = std::make_unique<tools::Driver>(platform::HostConfig{});
    holdPictures();
    const std::vector<std::string> script = {"step 0.5", "tap buy", "drag 1 0", "step 0.1", "reload", "step 0.1",
                                             "tap buy", "step 0.3", "reload", "step 0.6", "tap start", "step 2"};
    for (const std::string& line : script) {
        run(line);
        runDriverLine(*plain, line);
        EXPECT_EQ(run("digest")["digest"], runDriverLine(*plain, "digest")["digest"]) << "after " << line;
    }
    EXPECT_EQ(run("state").dump(), runDriverLine(*plain, "state").dump());
}

}  // namespace
}  // namespace tz::quarn::testing
