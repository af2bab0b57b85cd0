#pragma once
// The screen-space UI of the game scene: the board-phase screen, the success and fail
// panels, the tutorial pointer, the joystick pictures and the settings panel, wired to the
// UI manager and its presenters.
//
// Tappable controls carry stable object names for tools: "buy", "start", "next",
// "restart", "settings", "settings-close", "privacy", and for each on/off pair
// NAME-on (shown while the feature is on) and NAME-off, for "sound", "haptic", "music"
// and "joystick". The panels are "SuccessPanel", "FailPanel" and "SettingsPanel"; the
// pointer is "Hand"; the labels are "LevelText", "WalletText", "LevelMoneyText" and
// "VersionText".
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class UIManager;
class GamePlayPresenter;
class SuccessPresenter;
class FailPresenter;

// The managers of the manager tree that the screens wire up.
struct ScreenManagers {
    platform::Ref<UIManager> uiManager;
    platform::Ref<GamePlayPresenter> gamePlayPresenter;
    platform::Ref<SuccessPresenter> successPresenter;
    platform::Ref<FailPresenter> failPresenter;
};

// Call inside the scene's build block, after the manager tree.
void buildScreenContent(platform::Scene& scene, const ScreenManagers& managers);

}  // namespace tz::quarn::game
