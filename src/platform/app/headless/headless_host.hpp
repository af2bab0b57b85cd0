#pragma once
// The headless host: the real engine and game scene stepped in fixed frames of 1/60 s of
// real time, with recording backends instead of a screen, speakers and SDKs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/steppable_host.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

struct HostConfig {
    std::string dataDir;  // where prefs.json and events.jsonl live; empty keeps both in memory
    std::uint64_t seed = 1;
    // The screen the game lays itself out for and pictures are taken at, in pixels.
    int screenWidth = Screen{}.width;
    int screenHeight = Screen{}.height;
};

class HeadlessHost : public SteppableHost {
public:

    // `registerScenes` adds the game's scenes to the registry before anything loads.
    HeadlessHost(HostConfig config, const std::function<void(Engine&)>& registerScenes);
    ~HeadlessHost() override;

    Engine& engine() override { return *engine_; }
    const HostConfig& config() const { return config_; }

    // Loads a scene as a launch does: creation hooks, then first-frame hooks.
    bool launch(const std::string& scenePath) override;
    void stepFrames(std::int64_t frames) override;
    // Real seconds since start-up as the number of whole frames stepped, so that the
    // same script always prints the same numbers.
    double seconds() const override { return static_cast<double>(engine_->time().frameCount) * kFrameSeconds; }

private:
    HostConfig config_;
    std::unique_ptr<Engine> engine_;
};

// Installs the services every host shares (store, input, sound, haptics, SDK sinks)
// with their headless backends.
void installHeadlessServices(Engine& engine, const HostConfig& config);

}  // namespace tz::quarn::platform
