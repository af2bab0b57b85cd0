#include "ui/fail_presenter.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void FailPresenter::RestartGame() { BroadcastUpward(RestartGameEventArgs()); }

// The panel arrives with the screen's view.
void FailPresenter::OpenFailPanel() {}

}  // namespace tz::quarn::game
