#pragma once
// The headless host: the application runner with the recording backends it starts with
// (no screen, speakers or SDKs), stepped by whoever holds it: the driver, tests, benchmarks.
#include <functional>

#include "platform/app/app_runner.hpp"

namespace tz::quarn::platform {

class HeadlessHost : public AppRunner {
public:
    // `registerScenes` adds the game's scenes to the registry before anything loads.
    HeadlessHost(HostConfig config, const std::function<void(Engine&)>& registerScenes)
        : AppRunner(AppDescription{.title = {}, .scenePath = {}, .registerScenes = registerScenes}, std::move(config)) {}
    explicit HeadlessHost(AppDescription app, HostConfig config) : AppRunner(std::move(app), std::move(config)) {}
};

}  // namespace tz::quarn::platform
