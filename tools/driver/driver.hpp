#pragma once
// The headless driver: runs the real game scene and answers the line protocol that tests,
// the bot, benchmarks and level designers use. Every command prints exactly one JSON line.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "driver/command.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {
class FingerInput;
}

namespace tz::quarn::tools {

using Json = nlohmann::ordered_json;

class Driver {
public:
    // A driver with a headless host of its own, launched on the game scene.
    explicit Driver(platform::HostConfig config);
    // A driver on a host that someone else owns and has launched (the browser page).
    explicit Driver(platform::SteppableHost& host);
    ~Driver();

    // Runs one protocol line; returns false for blank lines and comments (nothing printed).
    bool runLine(std::string_view line, std::string& output);
    std::string execute(const Command& command);
    bool quitRequested() const { return quit_; }

    platform::SteppableHost& host() { return *host_; }
    // How this session keeps its files; a driver on someone else's host keeps none of its own.
    const platform::DataFolderStatus& dataFolder() const;
    platform::Engine& engine() { return host_->engine(); }

private:
    Json step(const Command& c);
    Json state();
    Json prefs();
    Json set(const Command& c);
    Json reload();
    std::string events();
    Json log();
    Json screenshot(const Command& c);
    Json until(const Command& c);
    Json tap(const Command& c);
    Json drag(const Command& c);
    Json fingerAt(const Command& c);
    Json releaseFinger();
    Json frameAnswer();
    platform::FingerInput& fingers();

    // The driver plays with one finger; raw commands move it and remember where it is.
    static constexpr int kDriverFinger = 0;
    platform::Vec2 lastFinger_{0.0f};

    std::unique_ptr<platform::HeadlessHost> ownedHost_;
    platform::SteppableHost* host_;
    bool quit_ = false;
};

Json refusal(const std::string& sentence);

}  // namespace tz::quarn::tools
