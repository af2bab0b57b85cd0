#include "ui/success_presenter.hpp"

#include "game/app/game_messages.hpp"

namespace tz::quarn::game {

void SuccessPresenter::NextLevel() { BroadcastUpward(NextLevelEventArgs()); }

// The panel and its label arrive with the screen's view.
void SuccessPresenter::OpenSuccessPanel() {}
void SuccessPresenter::UpdateLevelMoney(std::int32_t money) { (void)money; }

}  // namespace tz::quarn::game
