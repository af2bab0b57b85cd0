#pragma once
// The success panel: the money of the level and the next-level button.
#include <cstdint>

#include "framework/ui/base_presenter.hpp"

namespace tz::quarn::game {

class SuccessPresenter : public framework::ui::BasePresenter {
public:
    void OpenSuccessPanel();
    void UpdateLevelMoney(std::int32_t money);
    // Button action: sends a new message up to the UI manager.
    void NextLevel();

    void Receive(const framework::core::BaseEventArgs& message) override { (void)message; }
};

}  // namespace tz::quarn::game
