#pragma once
// The fail panel and its restart button.
#include "framework/ui/base_presenter.hpp"

namespace tz::quarn::game {

class FailView;

class FailPresenter : public framework::ui::BasePresenter {
public:
    void OpenFailPanel();
    // Button action: sends a new message up to the UI manager.
    void RestartGame();

    void Receive(const framework::core::BaseEventArgs& message) override { (void)message; }

private:
    FailView* screen() const;
};

}  // namespace tz::quarn::game
