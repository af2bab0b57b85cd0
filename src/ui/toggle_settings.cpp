/*
 * Runs the settings panel from the first frame on: the stored switches are applied first, then the
 * buttons are connected. Each press of a switch writes its preference, changes the feature and
 * swaps the two buttons, so the stored value, the effect and the picture move together. The
 * preferences hold an "off" flag, which is why 1 is written when a feature is switched off. The
 * scene references must be set before the first frame, because connecting happens only once,
 * there.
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

// An empty source is skipped, so a scene without music or sound still runs its switches.
void setMute(const platform::Ref<platform::AudioSource>& source, bool muted) {
    if (platform::AudioSource* s = source.get()) s->setMute(muted);
}

// Shows or hides the button's whole game object rather than only blocking its clicks.
void setShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.get()) b->gameObject().setActive(shown);
}

}  // namespace

void ToggleSettings::onFirstFrame() {
    // Every load starts with the panel closed, and a closed panel means the game runs: a
    // load made while the panel was open must not start frozen.
    engine().time().timeScale = 1.0f;
    // Runs before the buttons are connected, so the stored state is in effect before a press can
    // change it.
    SettingsControl();
    if (platform::Label* version = refs_.versionNumber.get()) version->setText("V." + engine().version());

    connect(refs_.settingsButton, &ToggleSettings::OpenSettings);
    connect(refs_.closeSettingsButton, &ToggleSettings::CloseSettings);
    connect(refs_.openSoundButton, &ToggleSettings::OpenSound);
    connect(refs_.closeSoundButton, &ToggleSettings::CloseSound);
    connect(refs_.openHapticButton, &ToggleSettings::OpenHaptic);
    connect(refs_.closeHapticButton, &ToggleSettings::CloseHaptic);
    // Music and joystick switch like the other two: a visible switch that did nothing
    // would tell the player something untrue.
    connect(refs_.openMusicButton, &ToggleSettings::OpenMusic);
    connect(refs_.closeMusicButton, &ToggleSettings::CloseMusic);
    connect(refs_.openJoysticButton, &ToggleSettings::OpenJoystick);
    connect(refs_.closeJoysticButton, &ToggleSettings::CloseJoystick);
    // The one reference marked optional; connect would skip an empty one anyway.
    if (refs_.vantorPrivacy) connect(refs_.vantorPrivacy, &ToggleSettings::OpenPrivacy);
}

// Adds a handler that calls the given method on this component. It adds and never removes, so
// connecting the same button twice would run the action twice per press.
void ToggleSettings::connect(const Ref<Button>& button, void (ToggleSettings::*action)()) {
    Button* b = button.get();
    if (!b) return;
    // The handler keeps a Ref instead of this, and resolves it at the moment of the press.
    Ref<ToggleSettings> self = ref<ToggleSettings>();
    b->onClick().add([self, action] {
        if (ToggleSettings* s = self.get()) (s->*action)();
    });
}

// Only reads the preferences and never writes them, so it can be called again to bring the scene
// back in line with them. For example, a stored "Sound" of 1 mutes the source, shows
// closeSoundButton and hides openSoundButton.
void ToggleSettings::SettingsControl() {
    // Any value other than 0 counts as off, not just the 1 that the switches write.
    const bool soundOff = stored(kSoundKey) != 0;
    setMute(refs_.soundSource, soundOff);
    showPair(refs_.closeSoundButton, refs_.openSoundButton, !soundOff);

    const bool hapticOff = stored(kHapticKey) != 0;
    setHaptics(!hapticOff);
    showPair(refs_.closeHapticButton, refs_.openHapticButton, !hapticOff);

    const bool musicOff = stored(kMusicKey) != 0;
    setMute(refs_.musicSource, musicOff);
    showPair(refs_.closeMusicButton, refs_.openMusicButton, !musicOff);

    // Drawn joystick pictures keep the colours the scene gives them.
    const bool joystickOff = stored(kJoystickKey) != 0;
    // Only the off state is applied here; painting the on state would replace the scene's own
    // colours with white.
    if (joystickOff) setJoystickColour(0.0f);
    showPair(refs_.closeJoysticButton, refs_.openJoysticButton, !joystickOff);
}

void ToggleSettings::OpenSettings() {
    if (platform::GameObject* panel = refs_.settingsPanel.get()) panel->setActive(true);
    setShown(refs_.settingsButton, false);
    // Stops scaled game time; CloseSettings has to set it back to 1, or the game stays frozen
    // until the next load.
    engine().time().timeScale = 0.0f;
}

void ToggleSettings::CloseSettings() {
    if (platform::GameObject* panel = refs_.settingsPanel.get()) panel->setActive(false);
    setShown(refs_.settingsButton, true);
    engine().time().timeScale = 1.0f;
}

// The press on the button that shows while sound is on: it turns sound off.
void ToggleSettings::OpenSound() {
    store(kSoundKey, 1);
    setMute(refs_.soundSource, true);
    showPair(refs_.closeSoundButton, refs_.openSoundButton, false);
}

void ToggleSettings::CloseSound() {
    store(kSoundKey, 0);
    setMute(refs_.soundSource, false);
    showPair(refs_.closeSoundButton, refs_.openSoundButton, true);
}

void ToggleSettings::OpenHaptic() {
    store(kHapticKey, 1);
    setHaptics(false);
    showPair(refs_.closeHapticButton, refs_.openHapticButton, false);
}

// The reverse of OpenHaptic: clears the off flag and lets haptics run again.
void ToggleSettings::CloseHaptic() {
    store(kHapticKey, 0);
    setHaptics(true);
    showPair(refs_.closeHapticButton, refs_.openHapticButton, true);
}

void ToggleSettings::OpenMusic() {
    store(kMusicKey, 1);
    setMute(refs_.musicSource, true);
    showPair(refs_.closeMusicButton, refs_.openMusicButton, false);
}

void ToggleSettings::CloseMusic() {
    store(kMusicKey, 0);
    setMute(refs_.musicSource, false);
    showPair(refs_.closeMusicButton, refs_.openMusicButton, true);
}

void ToggleSettings::OpenJoystick() {
    setJoystickColour(0.0f);
    store(kJoystickKey, 1);
    showPair(refs_.closeJoysticButton, refs_.openJoysticButton, false);
}

void ToggleSettings::CloseJoystick() {
    // Gives full white at full alpha, which need not be the colour the scene had before the switch
    // was used.
    setJoystickColour(kJoystickChannel);
    store(kJoystickKey, 0);
    showPair(refs_.closeJoysticButton, refs_.openJoysticButton, true);
}

void ToggleSettings::OpenPrivacy() { engine().get<platform::PublisherSdk>().showPrivacySettings(); }

int ToggleSettings::stored(const char* key) const { return engine().get<platform::PrefStore>().getInt(key, 0); }

void ToggleSettings::store(const char* key, int value) { engine().get<platform::PrefStore>().setInt(key, value); }

// Exactly one of the two is shown when both exist: with featureOn true the open button is active
// and the close button is not.
void ToggleSettings::showPair(const Ref<Button>& closeButton, const Ref<Button>& openButton, bool featureOn) {
    setShown(closeButton, !featureOn);
    setShown(openButton, featureOn);
}

// Changes alpha alone in effect, since the three colour channels are always the same: 0 makes both
// pictures invisible, 255 makes them opaque.
void ToggleSettings::setJoystickColour(float alpha) {
    const platform::Color colour{kJoystickChannel, kJoystickChannel, kJoystickChannel, alpha};
    if (platform::Image* in = refs_.jostickIn.get()) in->setColor(colour);
    if (platform::Image* out = refs_.jostickOut.get()) out->setColor(colour);
}

void ToggleSettings::setHaptics(bool on) { engine().get<platform::Haptics>().setEnabled(on); }
