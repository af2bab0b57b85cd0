#pragma once
// The fail panel's controls: the panel itself and the restart button.
#include "framework/ui/base_view.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/ui/button.hpp"

namespace tz::quarn::game {

struct FailViewParts {
    platform::Ref<platform::Button> _restartButton;
    platform::Ref<platform::GameObject> FailPanel;
};

class FailView : public framework::ui::BaseView, public platform::WithParts<FailViewParts> {
protected:
    void Initialize() override;
};

}  // namespace tz::quarn::game
