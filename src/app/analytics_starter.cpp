#include "app/analytics_starter.hpp"

#include "platform/core/engine.hpp"
#include "platform/sdk/analytics_sdk.hpp"

namespace tz::quarn::game {

void AnalyticsStarter::onFirstFrame() {
    auto& analytics = engine().get<platform::AnalyticsSdk>();
    // A reload starts the scene again, not the SDK.
    if (!analytics.initialized()) analytics.initialize();
}

}  // namespace tz::quarn::game
