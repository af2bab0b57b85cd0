#pragma once
// The board-phase screen: buy and start buttons, level and wallet labels.
#include <cstdint>

#include "framework/ui/base_presenter.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::game {

class GamePlayPresenter : public framework::ui::BasePresenter {
public:
    // Button actions: each sends a new message up to the UI manager.
    void InstantiatePlayer();
    void StartGame();

    void UpdateMoney(std::int32_t money);
    void UpdateLevel(std::int32_t level);
    void DeActivateStartButton();
    void ActivateStartButton();
    void DeActivePlayerInstantiateButton();
    void ActivePlayerInstantiateButton();
    // Where the tutorial pointer shows the buy button.
    platform::Vec3 GetStartButtonPos() const;

    void Receive(const framework::core::BaseEventArgs& message) override { (void)message; }

protected:
    // Both board buttons leave the screen once the run starts.
    virtual void HideBoardButtons();
};

}  // namespace tz::quarn::game
