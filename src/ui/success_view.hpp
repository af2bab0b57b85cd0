/*
 * Holds the references through which the success presenter works: the label and the panel are
 * public for it, while the button is wired by the view itself and can only be read from outside.
 */
#pragma once
// The success panel's controls: the panel itself, the level money label and the
// next-level button.
#include "framework/ui/base_view.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"

namespace tz::quarn::game {

class SuccessView : public framework::ui::BaseView {
public:
    struct SceneRefs {
        platform::Ref<platform::Button> nextLevelButton;
        platform::Ref<platform::Label> levelMoneyText;
        platform::Ref<platform::GameObject> successPanel;
    };
    // Overwrites all three references, so one left empty in refs clears the earlier value.
    void setSceneRefs(const SceneRefs& refs);

    platform::Ref<platform::Label> LevelMoneyText;
    platform::Ref<platform::GameObject> SuccessPanel;
    const platform::Ref<platform::Button>& NextLevelButton() const { return _nextLevelButton; }

protected:
    void Initialize() override;

private:
    platform::Ref<platform::Button> _nextLevelButton;
};

}  // namespace tz::quarn::game
