#pragma once
// The active half of a screen: it knows its view, changes its controls and talks to the
// rest of the game only by sending messages up to the manager it is attached to.
#include <memory>
#include <utility>

#include "framework/core/base_manager.hpp"
#include "framework/core/manageable.hpp"
#include "framework/core/receivable.hpp"
#include "framework/ui/base_view.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::framework::ui {

class BasePresenter : public platform::Component, public core::IReceivable, public core::IManageable {
public:
    // Attaches to `manager` once; a second attach is refused with an error line.
    void InjectManager(core::BaseManager& manager) final;
    std::weak_ptr<const void> receivableLife() const final { return watch(); }

    virtual void ShowView();
    virtual void HideView();

    // Set by the scene.
    void setView(platform::Ref<BaseView> v) { view = std::move(v); }
    platform::Ref<BaseView> View() const { return view; }
    platform::Ref<core::BaseManager> manager() const { return _manager; }

protected:
    BasePresenter() = default;
    // Hands this presenter to its view; an override calls this first.
    void onCreate() override;
    // Hands `message` to the attached manager; dropped with an error line when none.
    virtual void BroadcastUpward(const core::BaseEventArgs& message);

    // The view as its concrete class (a presenter knows which view it drives).
    template <class V>
    V* viewAs() const {
        return dynamic_cast<V*>(view.get());
    }

    platform::Ref<BaseView> view;

private:
    platform::Ref<core::BaseManager> _manager;
};

}  // namespace tz::quarn::framework::ui
