#pragma once
// The driver protocol's commands, run against an engine that some host owns and steps:
// the headless driver's HeadlessHost, or the browser page's own engine. What only the
// host can do (step on demand, launch again, tell the time, take a picture) comes in as
// hooks; everything else reads and changes the engine directly.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "driver/command.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::tools {

struct CommandHooks {
    // Runs `frames` frames of 1/60 s now.
    std::function<void(std::int64_t frames)> stepFrames;
    // Loads the game scene again as a new launch does; false when it could not.
    std::function<bool()> relaunch;
    // The "time" field: real seconds since start-up as the host counts them.
    std::function<double()> seconds;
    // Writes a picture of the current frame to `file`; false with a one-sentence reason.
    std::function<bool(const std::string& file, std::string& reason)> screenshot;
};

class CommandRunner {
public:
    CommandRunner(platform::Engine& engine, CommandHooks hooks);

    // Runs one protocol line; returns false for blank lines and comments (nothing printed).
    bool runLine(std::string_view line, std::string& output);
    std::string execute(const Command& command);
    bool quitRequested() const { return quit_; }

private:
    using Json = nlohmann::ordered_json;

    Json step(const Command& c);
    Json state();
    Json prefs();
    Json set(const Command& c);
    Json reload();
    std::string events();
    Json log();
    Json screenshot(const Command& c);

    platform::Engine& engine_;
    CommandHooks hooks_;
    bool quit_ = false;
};

}  // namespace tz::quarn::tools
