#pragma once
// The settings panel: it pauses the game while open and holds the switches for sound,
// haptics, music and the joystick pictures, the version label and the privacy button.
// It stands on its own: no manager, no messages; its switches live under their own
// preference keys, apart from the model's switches.
//
// Each switch is a pair of buttons of which one shows: the "Open" button while the
// feature is on, the "Close" button while it is off. Pressing the one that shows flips
// the feature, stores it and swaps the pair. Every switch is restored on each load, so a
// switch the player can see always shows what is in effect.
#include <string>

#include "game/app/saved_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"

// The panel's scene objects, under the names the panel's table gives them.
struct ToggleSettingsParts {
    template <class T>
    using Ref = tz::quarn::platform::Ref<T>;
    using Button = tz::quarn::platform::Button;

    Ref<Button> VantorPrivacy;  // optional
    Ref<Button> CloseMusicButton, OpenMusicButton;
    Ref<Button> CloseHapticButton, OpenHapticButton;
    Ref<Button> CloseSoundButton, OpenSoundButton;
    Ref<Button> CloseJoysticButton, OpenJoysticButton;
    Ref<Button> CloseSettingsButton;
    Ref<Button> SettingsButton;
    Ref<tz::quarn::platform::GameObject> SettingsPanel;
    Ref<tz::quarn::platform::Image> JostickIn, JostickOut;
    Ref<tz::quarn::platform::Label> versionNumber;
    Ref<tz::quarn::platform::AudioSource> musicSource;
    Ref<tz::quarn::platform::AudioSource> soundSource;
};

class ToggleSettings : public tz::quarn::platform::Component,
                       public tz::quarn::platform::WithParts<ToggleSettingsParts> {
public:
    // Preference keys; an absent key reads 0, the feature on.
    static constexpr const char* kSoundKey = tz::quarn::game::saved_keys::kSound;
    static constexpr const char* kHapticKey = tz::quarn::game::saved_keys::kHaptic;
    static constexpr const char* kMusicKey = tz::quarn::game::saved_keys::kMusic;
    static constexpr const char* kJoystickKey = tz::quarn::game::saved_keys::kJoystick;

    // Applies the stored switches to the sources, the haptics and the buttons.
    void SettingsControl();

    void OpenSettings();
    void CloseSettings();
    void OpenSound();
    void CloseSound();
    void OpenHaptic();
    void CloseHaptic();
    void OpenMusic();
    void CloseMusic();
    void OpenJoystick();
    void CloseJoystick();
    void OpenPrivacy();

protected:
    void onFirstFrame() override;

private:
    int stored(const char* key) const;
    void store(const char* key, int value);
    // Shows the button of the pair that matches the feature's state.
    static void showPair(const Ref<Button>& closeButton, const Ref<Button>& openButton, bool featureOn);
    void setJoystickColour(float alpha);
    void setHaptics(bool on);
    void connect(const Ref<Button>& button, void (ToggleSettings::*action)());
};
