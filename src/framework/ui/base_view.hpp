#pragma once
// The passive half of a screen: it holds the screen's controls and turns their events
// into calls on its presenter. Its own scene object is switched off when it is created;
// the controls it shows and hides sit on other objects that it only references.
#include "framework/ui/presentable.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::framework::ui {

class BaseView : public platform::Component, public IPresentable {
public:
    // Stores the presenter, then lets the view connect its controls to it.
    void InjectPresenter(BasePresenter& presenter) final;
    platform::Ref<BasePresenter> presenter() const { return _presenter; }

protected:
    BaseView() = default;
    // Switches the view's own object off; an override calls this first.
    void onCreate() override;
    virtual void Initialize() = 0;

    platform::Ref<BasePresenter> _presenter;
};

}  // namespace tz::quarn::framework::ui
