#include "ui/game_play_view.hpp"

#include "game/app/required_ref.hpp"
#include "ui/game_play_presenter.hpp"

namespace tz::quarn::game {

void GamePlayView::Initialize() {
    // The listeners hold handles, so a click after the presenter is gone does nothing.
    platform::Ref<GamePlayPresenter> presenter = _presenter.as<GamePlayPresenter>();
    if (platform::Button* buy = required(PlayerInstantiateButton, "PlayerInstantiateButton", *this)) {
        buy->onClick().add([presenter] {
            if (GamePlayPresenter* p = presenter.get()) p->InstantiatePlayer();
        });
    }
    if (platform::Button* start = required(StartGameButton, "StartGameButton", *this)) {
        start->onClick().add([presenter] {
            if (GamePlayPresenter* p = presenter.get()) p->StartGame();
        });
    }
}

}  // namespace tz::quarn::game
