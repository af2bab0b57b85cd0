/*
 * Applies the stored sound, haptic, music and joystick switches on the first frame and again when
 * one is tapped, and stops game time while the settings panel is open. Each switch is an int in
 * the preference store, where 0 means the feature is on and 1 means it is off. For these four, the
 * Open methods turn the feature off and the Close methods turn it on; each applies the change,
 * stores it and swaps the visible button of the pair.
 */
#include "ui/toggle_settings.hpp"

#include "platform/core/engine.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/sdk/publisher_sdk.hpp"
#include "platform/store/pref_store.hpp"

namespace platform = tz::quarn::platform;

namespace {

// Joystick colours are written in 0..255 channels; drawing clamps them to full white.
constexpr float kJoystickChannel = 255.0f;

// A source that does not resolve is skipped, so the stored switch still changes without one.
void setMute(const platform::Ref<platform::AudioSource>& source, bool muted) {
    if (platform::AudioSource* s = source.get()) s->setMute(muted);
}

void setShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.get()) b->gameObject().setActive(shown);
}

}  // namespace

void ToggleSettings::onFirstFrame() {
    // Every load starts with the panel closed, and a closed panel means the game runs: a
    // load made while the panel was open must not start frozen.
    engine().time().timeScale = 1.0f;
    SettingsControl();
    if (platform::Label* version = versionNumber.get()) version->setText("V." + engine().version());

    connect(SettingsButton, &ToggleSettings::OpenSettings);
    connect(CloseSettingsButton, &ToggleSettings::CloseSettings);
    connect(OpenSoundButton, &ToggleSettings::OpenSound);
    connect(CloseSoundButton, &ToggleSettings::CloseSound);
    connect(OpenHapticButton, &ToggleSettings::OpenHaptic);
    connect(CloseHapticButton, &ToggleSettings::CloseHaptic);
    // Music and joystick switch like the other two: a visible switch that did nothing
    // would tell the player something untrue.
    connect(OpenMusicButton, &ToggleSettings::OpenMusic);
    connect(CloseMusicButton, &ToggleSettings::CloseMusic);
    connect(OpenJoysticButton, &ToggleSettings::OpenJoystick);
    connect(CloseJoysticButton, &ToggleSettings::CloseJoystick);
    if (VantorPrivacy) connect(VantorPrivacy, &ToggleSettings::OpenPrivacy);
}

// Takes a member function so that all buttons share one wiring path. An absent button is passed
// over, and the handler resolves its ref on each click, so it does nothing once this component is
// gone.
void ToggleSettings::connect(const Ref<Button>& button, void (ToggleSettings::*action)()) {
    Button* b = button.get();
    if (!b) return;
    Ref<ToggleSettings> self = ref<ToggleSettings>();
    b->onClick().add([self, action] {
        if (ToggleSettings* s = self.get()) (s->*action)();
    });
}

// Brings the scene into line with the store without writing to it. The stored value says "off",
// hence the negation wherever a call expects "on".
void ToggleSettings::SettingsControl() {
    const bool soundOff = stored(kSoundKey) != 0;
    setMute(soundSource, soundOff);
    showPair(CloseSoundButton, OpenSoundButton, !soundOff);

    const bool hapticOff = stored(kHapticKey) != 0;
    setHaptics(!hapticOff);
    showPair(CloseHapticButton, OpenHapticButton, !hapticOff);

    const bool musicOff = stored(kMusicKey) != 0;
    setMute(musicSource, musicOff);
    showPair(CloseMusicButton, OpenMusicButton, !musicOff);

    // Drawn joystick pictures keep the colours the scene gives them.
    const bool joystickOff = stored(kJoystickKey) != 0;
    if (joystickOff) setJoystickColour(0.0f);
    showPair(CloseJoysticButton, OpenJoysticButton, !joystickOff);
}

void ToggleSettings::OpenSettings() {
    if (platform::GameObject* panel = SettingsPanel.get()) panel->setActive(true);
    setShown(SettingsButton, false);
    // Stops everything that runs on game time, including the curtain's fade, until the panel is
    // closed.
    engine().time().timeScale = 0.0f;
}

void ToggleSettings::CloseSettings() {
    if (platform::GameObject* panel = SettingsPanel.get()) panel->setActive(false);
    setShown(SettingsButton, true);
    // Time resumes at 1, whatever scale was in force before the panel opened.
    engine().time().timeScale = 1.0f;
}

// Reached from the button that is visible while sound is on, so it mutes. Passing false then hides
// that button and shows its partner, which leads to CloseSound.
void ToggleSettings::OpenSound() {
    store(kSoundKey, 1);
    setMute(soundSource, true);
    showPair(CloseSoundButton, OpenSoundButton, false);
}

void ToggleSettings::CloseSound() {
    store(kSoundKey, 0);
    setMute(soundSource, false);
    showPair(CloseSoundButton, OpenSoundButton, true);
}

// Stores 1 for "off" but passes false to the haptics, whose flag has the opposite sense.
void ToggleSettings::OpenHaptic() {
    store(kHapticKey, 1);
    setHaptics(false);
    showPair(CloseHapticButton, OpenHapticButton, false);
}

void ToggleSettings::CloseHaptic() {
    store(kHapticKey, 0);
    setHaptics(true);
    showPair(CloseHapticButton, OpenHapticButton, true);
}

void ToggleSettings::OpenMusic() {
    store(kMusicKey, 1);
    setMute(musicSource, true);
    showPair(CloseMusicButton, OpenMusicButton, false);
}

void ToggleSettings::CloseMusic() {
    store(kMusicKey, 0);
    setMute(musicSource, false);
    showPair(CloseMusicButton, OpenMusicButton, true);
}

void ToggleSettings::OpenJoystick() {
    // Zero alpha makes the pictures invisible but leaves their objects active.
    setJoystickColour(0.0f);
    store(kJoystickKey, 1);
    showPair(CloseJoysticButton, OpenJoysticButton, false);
}

void ToggleSettings::CloseJoystick() {
    setJoystickColour(kJoystickChannel);
    store(kJoystickKey, 0);
    showPair(CloseJoysticButton, OpenJoysticButton, true);
}

void ToggleSettings::OpenPrivacy() { engine().get<platform::PublisherSdk>().showPrivacySettings(); }

// A key that was never written reads as 0, so all four features are on at first launch.
int ToggleSettings::stored(const char* key) const { return engine().get<platform::PrefStore>().getInt(key, 0); }

void ToggleSettings::store(const char* key, int value) { engine().get<platform::PrefStore>().setInt(key, value); }

// Exactly one button of a pair is shown: the open button while the feature is on, the close button
// while it is off. With sound on, the player sees OpenSoundButton, and tapping it mutes.
void ToggleSettings::showPair(const Ref<Button>& closeButton, const Ref<Button>& openButton, bool featureOn) {
    setShown(closeButton, !featureOn);
    setShown(openButton, featureOn);
}

// Only the alpha varies between hidden and shown; the other channels are always written full,
// which replaces any tint the scene gave the pictures.
void ToggleSettings::setJoystickColour(float alpha) {
    const platform::Color colour{kJoystickChannel, kJoystickChannel, kJoystickChannel, alpha};
    if (platform::Image* in = JostickIn.get()) in->setColor(colour);
    if (platform::Image* out = JostickOut.get()) out->setColor(colour);
}

void ToggleSettings::setHaptics(bool on) { engine().get<platform::Haptics>().setEnabled(on); }
