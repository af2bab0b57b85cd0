#pragma once
// The application-level manager: it makes the application-wide settings at creation and
// ignores every message.
#include "framework/core/base_app_manager.hpp"

namespace tz::quarn::game {

class AppManager : public framework::app::BaseAppManager {
public:
    void Receive(const framework::core::BaseEventArgs& baseEventArgs) override { (void)baseEventArgs; }
};

}  // namespace tz::quarn::game
