/*
 * Carries the handles of the fail screen from the code that builds the scene to the view and its
 * presenter. The presenter switches the panel on, while the view itself listens to the button.
 */
#pragma once
// The fail panel's controls: the panel itself and the restart button.
#include "framework/ui/base_view.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"

namespace tz::quarn::game {

class FailView : public framework::ui::BaseView {
public:
    struct SceneRefs {
        platform::Ref<platform::Button> restartButton;
        platform::Ref<platform::GameObject> failPanel;
    };
    // Call before Initialize, which adds the click listener to the button given here.
    void setSceneRefs(const SceneRefs& refs);

    platform::Ref<platform::GameObject> FailPanel;
    const platform::Ref<platform::Button>& RestartButton() const { return _restartButton; }

protected:
    void Initialize() override;

private:
    platform::Ref<platform::Button> _restartButton;
};

}  // namespace tz::quarn::game
