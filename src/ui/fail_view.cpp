/*
 * Connects the restart button to the presenter through a captured handle that is checked at each
 * click, so a click after the presenter is gone does nothing.
 */
#include "ui/fail_view.hpp"

#include "game/app/required_ref.hpp"
#include "ui/fail_presenter.hpp"

namespace tz::quarn::game {

void FailView::Initialize() {
    platform::Ref<FailPresenter> presenter = _presenter.as<FailPresenter>();
    if (platform::Button* restart = required(_restartButton, "_restartButton", *this)) {
        restart->onClick().add([presenter] {
            if (FailPresenter* p = presenter.get()) p->RestartGame();
        });
    }
}

}  // namespace tz::quarn::game
