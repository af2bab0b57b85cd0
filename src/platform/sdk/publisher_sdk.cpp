/*
 * Records level progress and privacy requests as JSON objects in the engine's SdkEventLog. The
 * three level methods differ only in the kind they pass to levelEvent(), which sets the keys they
 * share.
 */
#include "platform/sdk/publisher_sdk.hpp"

#include "platform/sdk/sdk_event_log.hpp"

namespace tz::quarn::platform {

void PublisherSdk::levelEvent(const char* kind, int level) {
    SdkJson e = SdkJson::object();
    e["sdk"] = "publisher";
    e["kind"] = kind;
    e["level"] = level;
    engine_->get<SdkEventLog>().append(e);
}

void PublisherSdk::levelStarted(int level) { levelEvent("level_started", level); }
void PublisherSdk::levelCompleted(int level) { levelEvent("level_completed", level); }
void PublisherSdk::levelFailed(int level) { levelEvent("level_failed", level); }

// Builds its own object because this event carries no level.
void PublisherSdk::showPrivacySettings() {
    SdkJson e = SdkJson::object();
    e["sdk"] = "publisher";
    e["kind"] = "privacy_settings";
    engine_->get<SdkEventLog>().append(e);
}

}  // namespace tz::quarn::platform
