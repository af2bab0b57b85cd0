#pragma once
// The publisher's SDK as the game sees it: level progress and its own privacy view.
// Every call is recorded through the engine's SdkEventLog.
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class PublisherSdk : public EngineService {
public:
    explicit PublisherSdk(Engine& engine) : engine_(&engine) {}

    void levelStarted(int level);
    void levelCompleted(int level);
    void levelFailed(int level);
    // Opens the SDK's privacy settings view over the game.
    void showPrivacySettings();

private:
    void levelEvent(const char* kind, int level);
    Engine* engine_;  // the engine owns this service, so it outlives it
};

}  // namespace tz::quarn::platform
