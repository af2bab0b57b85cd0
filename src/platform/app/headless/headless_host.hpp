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
    // `installServices` keeps the save in the config's data folder unless it names another way.
    explicit HeadlessHost(AppDescription app, HostConfig config,
                          ServiceInstaller installServices = installHeadlessServices)
        : AppRunner(std::move(app), std::move(config), installServices) {}
};

}  // namespace tz::quarn::platform
