#pragma once
// The success panel's controls: the panel itself, the level money label and the
// next-level button.
#include "framework/ui/base_view.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"

namespace tz::quarn::game {

struct SuccessViewParts {
    platform::Ref<platform::Button> _nextLevelButton;
    platform::Ref<platform::Label> LevelMoneyText;
    platform::Ref<platform::GameObject> SuccessPanel;
};

class SuccessView : public framework::ui::BaseView, public platform::WithParts<SuccessViewParts> {
protected:
    void Initialize() override;
};

}  // namespace tz::quarn::game
