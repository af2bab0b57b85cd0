#include "framework/ui/base_presenter.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::framework::ui {

void BasePresenter::onCreate() {
    // A screen whose view is not in the scene yet has nothing to connect.
    if (BaseView* v = view.get()) v->InjectPresenter(*this);
}

void BasePresenter::InjectManager(core::BaseManager& manager) {
    // A manager whose scene object is gone reads as empty, and so counts as none.
    if (_manager) {
        engine().log().error("[_manager] already added to [" + className() + "]");
        return;
    }
    _manager = manager.ref<core::BaseManager>();
    manager.Add(*this);
}

void BasePresenter::BroadcastUpward(const core::BaseEventArgs& message) {
    core::BaseManager* m = _manager.get();
    if (!m) {
        engine().log().error("UIManager not initialized (UIManager.Awake) to [" + className() + "]");
        return;
    }
    m->Receive(message);
}

void BasePresenter::ShowView() {
    if (BaseView* v = view.get()) v->gameObject().setActive(true);
}

void BasePresenter::HideView() {
    if (BaseView* v = view.get()) v->gameObject().setActive(false);
}

}  // namespace tz::quarn::framework::ui
