/*
 * Writes the game's state into the board screen's controls and turns its button actions into
 * messages sent upward. The methods that touch a control fetch the view first and then the
 * control, and skip the work when either is null. No state is kept here, so an update skipped for
 * lack of a view is not repeated later.
 */
#include "ui/game_play_presenter.hpp"

#include <string>

#include "framework/utility/abbrevation_utility.hpp"
#include "game/app/game_messages.hpp"
#include "game/app/required_ref.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_rect.hpp"
#include "ui/game_play_view.hpp"

namespace tz::quarn::game {

namespace {
constexpr const char* kLevelPrefix = "关卡";
}  // namespace

GamePlayView* GamePlayPresenter::screen() const { return viewAs<GamePlayView>(); }

void GamePlayPresenter::InstantiatePlayer() { BroadcastUpward(CreateNewPlayerButtonEventArg()); }

void GamePlayPresenter::StartGame() {
    // The message goes first, so whatever handles it during the broadcast still finds both buttons
    // active.
    BroadcastUpward(StartGameEventArgs());
    HideBoardButtons();
}

void GamePlayPresenter::UpdateMoney(std::int32_t money) {
    GamePlayView* v = screen();
    if (!v) return;
    if (platform::Label* label = required(v->_totalMoneyText, "_totalMoneyText", *v)) {
        // The wallet's counting label formats its number with the same call; change both together,
        // or the count will settle on a different text from this one. A float holds whole numbers
        // exactly only up to 16,777,216, so larger amounts may be rounded before they are
        // shortened.
        label->setText(framework::utility::AbbrevationUtility::AbbreviateNumber(static_cast<float>(money)));
    }
}

void GamePlayPresenter::UpdateLevel(std::int32_t level) {
    GamePlayView* v = screen();
    if (!v) return;
    if (platform::Label* label = required(v->LevelText, "LevelText", *v)) {
        label->setText(kLevelPrefix + std::to_string(level));
    }
}

void GamePlayPresenter::DeActivateStartButton() {
    GamePlayView* v = screen();
    // The view is tested before the call because required is handed *v.
    if (platform::Button* b = v ? required(v->StartGameButton, "StartGameButton", *v) : nullptr) b->setInteractable(false);
}

void GamePlayPresenter::ActivateStartButton() {
    GamePlayView* v = screen();
    if (platform::Button* b = v ? required(v->StartGameButton, "StartGameButton", *v) : nullptr) b->setInteractable(true);
}

void GamePlayPresenter::DeActivePlayerInstantiateButton() {
    GamePlayView* v = screen();
    if (platform::Button* b = v ? required(v->PlayerInstantiateButton, "PlayerInstantiateButton", *v) : nullptr) {
        b->setInteractable(false);
    }
}

void GamePlayPresenter::ActivePlayerInstantiateButton() {
    GamePlayView* v = screen();
    if (platform::Button* b = v ? required(v->PlayerInstantiateButton, "PlayerInstantiateButton", *v) : nullptr) {
        b->setInteractable(true);
    }
}

platform::Vec3 GamePlayPresenter::GetStartButtonPos() const {
    GamePlayView* v = screen();
    platform::Button* buy = v ? required(v->PlayerInstantiateButton, "PlayerInstantiateButton", *v) : nullptr;
    // The zero vector stands for a missing view or button, so a caller cannot tell it from a
    // button at the origin.
    if (!buy) return platform::Vec3(0.0f);
    // Lay the button out for the screen as it is now before reading where it stands.
    if (const auto* rect = buy->gameObject().getComponent<platform::UiRect>()) (void)rect->screenRect();
    return buy->transform().position();
}

// Switches the whole objects off, where setInteractable would leave them drawn. Each button is
// looked up separately, so a missing one does not keep the other on screen.
void GamePlayPresenter::HideBoardButtons() {
    GamePlayView* v = screen();
    if (!v) return;
    if (platform::Button* b = required(v->StartGameButton, "StartGameButton", *v)) b->gameObject().setActive(false);
    if (platform::Button* b = required(v->PlayerInstantiateButton, "PlayerInstantiateButton", *v)) {
        b->gameObject().setActive(false);
    }
}

}  // namespace tz::quarn::game
