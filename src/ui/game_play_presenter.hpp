#pragma once
// The board-phase screen: buy and start buttons, level and wallet labels.
#include <cstdint>

#include "framework/ui/base_presenter.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::game {

class GamePlayView;

class GamePlayPresenter : public framework::ui::BasePresenter {
public:
    // Button actions: each sends a new message up to the UI manager.
    void InstantiatePlayer();
    // Sends the start message, then hides the start and buy buttons.
    void StartGame();

    // The wallet in its short form (1550 reads 1.6K).
    void UpdateMoney(std::int32_t money);
    // "关卡" and the level number.
    void UpdateLevel(std::int32_t level);
    // The buttons stay visible either way; they only stop or start reacting.
    void DeActivateStartButton();
    void ActivateStartButton();
    void DeActivePlayerInstantiateButton();
    void ActivePlayerInstantiateButton();
    // Where the tutorial pointer shows the buy button (screen pixels): the pointer asks
    // for a purchase, so this is the buy button's position, not the start button's.
    platform::Vec3 GetStartButtonPos() const;

    void Receive(const framework::core::BaseEventArgs& message) override { (void)message; }

protected:
    // Both board buttons leave the screen once the run starts.
    virtual void HideBoardButtons();

private:
    GamePlayView* screen() const;
};

}  // namespace tz::quarn::game
