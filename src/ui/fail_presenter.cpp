/*
 * Turns the restart action into a message sent upward, and switches the fail panel on through the
 * attached view. Without a view or a panel, opening does nothing.
 */
#include "ui/fail_presenter.hpp"

#include "game/app/game_messages.hpp"
#include "game/app/required_ref.hpp"
#include "ui/fail_view.hpp"

namespace tz::quarn::game {

FailView* FailPresenter::screen() const { return viewAs<FailView>(); }

void FailPresenter::RestartGame() { BroadcastUpward(RestartGameEventArgs()); }

void FailPresenter::OpenFailPanel() {
    FailView* v = screen();
    if (platform::GameObject* panel = v ? required(v->FailPanel, "FailPanel", *v) : nullptr) panel->setActive(true);
}

}  // namespace tz::quarn::game
