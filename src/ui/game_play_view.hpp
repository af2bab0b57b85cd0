#pragma once
// The board-phase screen's controls: the buy and start buttons, the level and wallet
// labels. Every click goes straight to the presenter; the view decides nothing.
#include "framework/ui/base_view.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_parts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"

namespace tz::quarn::game {

struct GamePlayViewParts {
    platform::Ref<platform::Button> PlayerInstantiateButton;
    platform::Ref<platform::Button> StartGameButton;
    platform::Ref<platform::Label> LevelText;
    platform::Ref<platform::Label> _totalMoneyText;
};

class GamePlayView : public framework::ui::BaseView, public platform::WithParts<GamePlayViewParts> {
protected:
    void Initialize() override;
};

}  // namespace tz::quarn::game
