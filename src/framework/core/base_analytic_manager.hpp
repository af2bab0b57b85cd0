#pragma once
// Base for a manager that reports to an analytics SDK.
#include "framework/core/base_manager.hpp"

namespace tz::quarn::framework::analytic {

class BaseAnalyticManager : public core::BaseManager {
protected:
    BaseAnalyticManager() = default;
};

}  // namespace tz::quarn::framework::analytic
