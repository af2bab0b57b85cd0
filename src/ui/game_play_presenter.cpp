#include "ui/game_play_presenter.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void GamePlayPresenter::InstantiatePlayer() { BroadcastUpward(CreateNewPlayerButtonEventArg()); }

void GamePlayPresenter::StartGame() {
    BroadcastUpward(StartGameEventArgs());
    HideBoardButtons();
}

// The controls below arrive with the screen's view.
void GamePlayPresenter::UpdateMoney(std::int32_t money) { (void)money; }
void GamePlayPresenter::UpdateLevel(std::int32_t level) { (void)level; }
void GamePlayPresenter::DeActivateStartButton() {}
void GamePlayPresenter::ActivateStartButton() {}
void GamePlayPresenter::DeActivePlayerInstantiateButton() {}
void GamePlayPresenter::ActivePlayerInstantiateButton() {}
platform::Vec3 GamePlayPresenter::GetStartButtonPos() const { return platform::Vec3(0.0f); }
void GamePlayPresenter::HideBoardButtons() {}

}  // namespace tz::quarn::game
