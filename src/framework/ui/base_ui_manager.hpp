#pragma once
// Base of the manager that owns the screens; no behaviour of its own.
#include "framework/core/base_manager.hpp"

namespace tz::quarn::framework::ui {

class BaseUIManager : public core::BaseManager {
protected:
    BaseUIManager() = default;
};

}  // namespace tz::quarn::framework::ui
