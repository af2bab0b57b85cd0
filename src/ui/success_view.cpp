/*
 * Hooks the next-level button to the presenter, which is resolved through a ref at each click, so
 * a click after it is gone does nothing.
 */
#include "ui/success_view.hpp"

#include "game/app/required_ref.hpp"
#include "ui/success_presenter.hpp"

namespace tz::quarn::game {

void SuccessView::Initialize() {
    platform::Ref<SuccessPresenter> presenter = _presenter.as<SuccessPresenter>();
    if (platform::Button* next = required(_nextLevelButton, "_nextLevelButton", *this)) {
        next->onClick().add([presenter] {
            if (SuccessPresenter* p = presenter.get()) p->NextLevel();
        });
    }
}

}  // namespace tz::quarn::game
