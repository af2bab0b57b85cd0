#pragma once
// The board-phase screen's controls: the buy and start buttons, the level and wallet
// labels. Every click goes straight to the presenter; the view decides nothing.
#include "framework/ui/base_view.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"

namespace tz::quarn::game {

class GamePlayView : public framework::ui::BaseView {
public:
    struct SceneRefs {
        platform::Ref<platform::Button> playerInstantiateButton;
        platform::Ref<platform::Button> startGameButton;
        platform::Ref<platform::Label> levelText;
        platform::Ref<platform::Label> totalMoneyText;
    };
    void setSceneRefs(const SceneRefs& refs);

    platform::Ref<platform::Button> PlayerInstantiateButton;
    platform::Ref<platform::Button> StartGameButton;
    platform::Ref<platform::Label> LevelText;
    const platform::Ref<platform::Label>& TotalMoneyText() const { return _totalMoneyText; }

protected:
    void Initialize() override;

private:
    platform::Ref<platform::Label> _totalMoneyText;
};

}  // namespace tz::quarn::game
