/*
 * Carries UIManager's orders to the success view and sends the next-level press back up as a
 * message.
 */
#include "ui/success_presenter.hpp"

#include <string>

#include "game/app/game_messages.hpp"
#include "game/app/required_ref.hpp"
#include "ui/success_view.hpp"

namespace tz::quarn::game {

SuccessView* SuccessPresenter::screen() const { return viewAs<SuccessView>(); }

void SuccessPresenter::NextLevel() { BroadcastUpward(NextLevelEventArgs()); }

void SuccessPresenter::OpenSuccessPanel() {
    SuccessView* v = screen();
    // With no view the conditional yields null, so nothing is opened and required is not called at
    // all.
    if (platform::GameObject* panel = v ? required(v->SuccessPanel, "SuccessPanel", *v) : nullptr) panel->setActive(true);
}

void SuccessPresenter::UpdateLevelMoney(std::int32_t money) {
    SuccessView* v = screen();
    if (platform::Label* label = v ? required(v->LevelMoneyText, "LevelMoneyText", *v) : nullptr) {
        label->setText(std::to_string(money));
    }
}

}  // namespace tz::quarn::game
