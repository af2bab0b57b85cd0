#pragma once
// Frame time. Game time is real time scaled by the time scale; real time keeps running
// while the game is paused (time scale 0).
#include <cstdint>

namespace tz::quarn::platform {

struct Time {
    double realtimeSinceStartup = 0.0;  // seconds of real time since start-up
    double time = 0.0;                  // seconds of game time since start-up
    float deltaTime = 0.0f;             // game seconds of the current frame
    float unscaledDeltaTime = 0.0f;     // real seconds of the current frame
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;           // -1: the host's own pace

    void advance(double realSeconds) {
        unscaledDeltaTime = static_cast<float>(realSeconds);
        deltaTime = static_cast<float>(realSeconds * timeScale);
        realtimeSinceStartup += realSeconds;
        time += realSeconds * timeScale;
        ++frameCount;
    }
};

}  // namespace tz::quarn::platform
