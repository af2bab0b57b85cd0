#pragma once
// The analytics SDK as the game sees it. Every call is recorded through the engine's
// SdkEventLog, whether or not initialize() came first: the game's start-up does not order
// the SDK's start before the first progression event, and nothing said should be lost.
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSdk : public EngineService {
public:
    // Writes through `engine`'s SdkEventLog, which the host installs alongside.
    explicit AnalyticsSdk(Engine& engine) : engine_(&engine) {}

    void initialize();
    bool initialized() const { return initialized_; }
    void progressionEvent(ProgressionStatus status, const std::string& name);
    // A whole value is written without a decimal point; a non-finite one as null.
    void designEvent(const std::string& id, float value);

private:
    Engine* engine_;  // the engine owns this service, so it outlives it
    bool initialized_ = false;
};

}  // namespace tz::quarn::platform
