#pragma once
// The success panel: the money of the level and the next-level button.
#include <cstdint>

#include "framework/ui/base_presenter.hpp"

namespace tz::quarn::game {

class SuccessView;

class SuccessPresenter : public framework::ui::BasePresenter {
public:
    void OpenSuccessPanel();
    // In plain digits: the player should see exactly what the level earned.
    void UpdateLevelMoney(std::int32_t money);
    // Button action: sends a new message up to the UI manager.
    void NextLevel();

    void Receive(const framework::core::BaseEventArgs& message) override { (void)message; }

private:
    SuccessView* screen() const;
};

}  // namespace tz::quarn::game
