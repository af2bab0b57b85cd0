/*
 * Drives the settings panel by launching the game through the fixture and tapping buttons by
 * object name, then reads the outcome from the audio sources, the haptics service, image colours,
 * saved keys and the time scale. The fixture class holds those readers, and the cases combine them
 * to check that a switch's effect, its saved value and its visible button agree. Values put in
 * store() before launch() decide what the game starts from, and a second launch() in the same test
 * shows what a load keeps or resets. Switches are pressed only after the panel has been opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/app/saved_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "screens_fixture.hpp"
#include "ui/toggle_settings.hpp"

namespace tz::quarn::testing {
namespace {

class SettingsTest : public ScreensFixture {
public:  // the case table reads these from lambdas
    bool soundMuted() { return scene().findWithTag("Sound")->getComponent<platform::AudioSource>()->mute(); }
    bool musicMuted() { return object("Music").getComponent<platform::AudioSource>()->mute(); }
    bool hapticsOn() { return engine().get<platform::Haptics>().enabled(); }
    float joystickAlpha() { return object("JoystickIn").getComponent<platform::Image>()->color().a; }
    // The button of a pair that shows (once the panel is open): "on" while the feature is
    // on, "off" while it is off.
    std::string shownHalf(const std::string& pair) {
        // activeSelf() is each button's own flag, so the answer can also be read while the panel
        // around the pair is closed, as the first-launch test does.
        const bool on = object(pair + "-on").activeSelf(), off = object(pair + "-off").activeSelf();
        if (on == off) return "both or neither";
        return on ? "on" : "off";
    }
};

TEST_F(SettingsTest, FirstLaunchHasEveryFeatureOnAndTheVersionLabel) {
    launch();
    EXPECT_FALSE(soundMuted());
    EXPECT_FALSE(musicMuted());
    EXPECT_TRUE(hapticsOn());
    for (const char* pair : {"sound", "haptic", "music", "joystick"}) EXPECT_EQ(shownHalf(pair), "on") << pair;
    EXPECT_EQ(object("VersionText").getComponent<platform::Label>()->text(), "V." + engine().version());
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

// Each switch: pressed once it turns its feature off and says so under its key; the
// state comes back after a reload; pressed again everything is where it started.
TEST_F(SettingsTest, EverySwitchFlipsPersistsAndFlipsBack) {
    struct Case {
        const char* pair;
        const char* key;
        // Evens out the opposite senses of the readers: a mute flag must be false, the haptics
        // flag true and the joystick alpha above 0 for the feature to count as on.
        std::function<bool(SettingsTest&)> featureOn;
    };
    const Case cases[] = {
        {"sound", game::saved_keys::kSound, [](SettingsTest& t) { return !t.soundMuted(); }},
        {"haptic", game::saved_keys::kHaptic, [](SettingsTest& t) { return t.hapticsOn(); }},
        {"music", game::saved_keys::kMusic, [](SettingsTest& t) { return !t.musicMuted(); }},
        {"joystick", game::saved_keys::kJoystick, [](SettingsTest& t) { return t.joystickAlpha() > 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        // A saved 0 means on and 1 means off, so every case begins with its feature on.
        store().setInt(c.key, 0);
        launch();
        tap("settings");
        // The button named "-on" is the one showing while the feature is on, so tapping it
        // switches off: for sound the key goes from 0 to 1, the source is muted and "sound-off"
        // takes its place.
        tap(std::string(c.pair) + "-on");
        EXPECT_EQ(store().getInt(c.key), 1);
        EXPECT_FALSE(c.featureOn(*this));
        EXPECT_EQ(shownHalf(c.pair), "off");

        launch();
        // The panel has not been opened since this launch, so the saved key has to take effect at
        // startup rather than when the panel opens.
        EXPECT_FALSE(c.featureOn(*this));
        EXPECT_EQ(shownHalf(c.pair), "off");

        tap("settings");
        tap(std::string(c.pair) + "-off");
        EXPECT_EQ(store().getInt(c.key), 0);
        EXPECT_TRUE(c.featureOn(*this));
        EXPECT_EQ(shownHalf(c.pair), "on");
        tap("settings-close");
    }
}

TEST_F(SettingsTest, JoystickPicturesGoTransparentAndComeBackOpaqueWhite) {
    launch();
    tap("settings");
    tap("joystick-on");
    for (const char* picture : {"JoystickIn", "JoystickOut"}) {
        EXPECT_EQ(object(picture).getComponent<platform::Image>()->color(), (platform::Color{255, 255, 255, 0}));
    }
    tap("joystick-off");
    for (const char* picture : {"JoystickIn", "JoystickOut"}) {
        EXPECT_EQ(object(picture).getComponent<platform::Image>()->color(), (platform::Color{255, 255, 255, 255}));
    }
}

TEST_F(SettingsTest, OpenPanelPausesGameTimeAndClosingResumes) {
    launch();
    platform::GameObject& mover = scene().createObject("Mover");
    auto& tweens = scene().system<platform::TweenSystem>();
    tweens.move(mover.transform().ref(), platform::Vec3(10, 0, 0), 1.0f);
    bool called = false;
    // Due halfway through the one-second move, so both the move and this call must still be
    // pending when the panel opens.
    tweens.delayedCall(0.5f, [&called] { called = true; }).linkTo(mover);
    stepFrames(6);

    // The frame of the press still runs at the old scale; the pause holds from the next.
    tap("settings");
    const float reached = mover.transform().position().x;
    EXPECT_TRUE(active("SettingsPanel"));
    EXPECT_FALSE(active("settings"));
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    // Two seconds outlasts the move and the delayed call, so if game time still ran the mover
    // would reach 10 and the flag would be set.
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(mover.transform().position().x, reached);
    EXPECT_FALSE(called);

    tap("settings-close");
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_TRUE(active("settings"));
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    // Part of the move ran before the pause, so one second is enough to finish the rest.
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 10.0f);
    EXPECT_TRUE(called);
}

TEST_F(SettingsTest, LoadWhileThePanelIsOpenStartsRunning) {
    launch();
    tap("settings");
    // Loads with the panel still open, when the time scale is 0; without a reset the new game
    // would start frozen.
    launch();
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(SettingsTest, PanelKeepsPressesFromTheScreenBehindIt) {
    store().setInt(game::saved_keys::kTutorial, 3);
    launch();
    tap("settings");
    tap("start");
    EXPECT_TRUE(active("start"));
}

TEST_F(SettingsTest, PrivacyButtonOpensThePublisherView) {
    launch();
    tap("settings");
    tap("privacy");
    const auto& lines = engine().get<platform::SdkEventLog>().jsonLines();
    // Fatal on purpose: back() on an empty list is undefined, so the test must stop here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), R"({"sdk":"publisher","kind":"privacy_settings"})");
}

TEST_F(SettingsTest, PanelWithoutPrivacyButtonStartsQuietly) {
    store().setInt(game::saved_keys::kSound, 1);
    launch();
    // The same panel built without the optional button, beside the scene's own.
    ToggleSettingsParts bare = get<ToggleSettings>("ToggleSettings").parts();
    bare.VantorPrivacy = {};
    // Taken as a baseline, so only errors logged while the second panel starts make the test fail.
    const std::size_t errors = engine().log().count(platform::LogLevel::Error);
    scene().createObject("BareSettings").addComponent<ToggleSettings>().setParts(bare);
    stepFrames(1);
    EXPECT_EQ(engine().log().count(platform::LogLevel::Error), errors);
    EXPECT_TRUE(soundMuted());
    EXPECT_EQ(shownHalf("sound"), "off");
}

}  // namespace
}  // namespace tz::quarn::testing
