/*
 * Ties a view to its presenter and starts it hidden.
 */
#include "framework/ui/base_view.hpp"

#include "framework/ui/base_presenter.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::framework::ui {

void BaseView::InjectPresenter(BasePresenter& presenter) {
    // Stored first, so that Initialize() can already use it.
    _presenter = presenter.ref<BasePresenter>();
    Initialize();
}

void BaseView::onCreate() { gameObject().setActive(false); }

}  // namespace tz::quarn::framework::ui
