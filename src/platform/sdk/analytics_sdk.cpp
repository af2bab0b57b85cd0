/*
 * Turns analytics calls into small JSON objects and hands each one to the engine's SdkEventLog.
 * analyticsEvent() sets the shared keys first and the calling method adds its own after them,
 * which fixes the key order of the written line.
 */
#include "platform/sdk/analytics_sdk.hpp"

#include <cmath>
#include <cstdint>

#include "platform/sdk/sdk_event_log.hpp"

namespace tz::quarn::platform {
namespace {

const char* statusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Start";
}

SdkJson numberValue(float value) {
    // JSON has no notation for NaN or infinity, so both become null.
    if (!std::isfinite(value)) return nullptr;
    // Whole values print as integers (1, not 1.0) while an int64 holds them exactly.
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0f) {
        // 3.0 leaves here as 3, while 0.5 fails the trunc test and stays a float, as do whole
        // values from 2^53 up.
        return static_cast<std::int64_t>(value);
    }
    return value;
}

SdkJson analyticsEvent(const char* kind) {
    SdkJson e = SdkJson::object();
    e["sdk"] = "analytics";
    e["kind"] = kind;
    return e;
}

}  // namespace

void AnalyticsSdk::initialize() {
    initialized_ = true;
    engine_->get<SdkEventLog>().append(analyticsEvent("initialize"));
}

void AnalyticsSdk::progressionEvent(ProgressionStatus status, const std::string& name) {
    SdkJson e = analyticsEvent("progression");
    e["status"] = statusName(status);
    e["name"] = name;
    engine_->get<SdkEventLog>().append(e);
}

void AnalyticsSdk::designEvent(const std::string& id, float value) {
    SdkJson e = analyticsEvent("design");
    e["id"] = id;
    e["value"] = numberValue(value);
    engine_->get<SdkEventLog>().append(e);
}

}  // namespace tz::quarn::platform
