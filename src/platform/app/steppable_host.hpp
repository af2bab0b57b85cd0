#pragma once
// What the driver needs of a host: its engine, fixed frames on demand and launches. The
// headless host and the browser page's host both offer it, so the same command handling
// runs in a test process and in the page.
#include <cstdint>
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class SteppableHost {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    virtual ~SteppableHost() = default;
    virtual Engine& engine() = 0;
    // Steps `frames` frames of kFrameSeconds of real time each.
    virtual void stepFrames(std::int64_t frames) = 0;
    // Loads a scene as a launch does: creation hooks, then first-frame hooks.
    virtual bool launch(const std::string& scenePath) = 0;
    // Real seconds since start-up as the driver reports them.
    virtual double seconds() const = 0;
};

}  // namespace tz::quarn::platform
