#pragma once
// The native window: GLFW with a GL ES 2.0 context, portrait 720x1280 and resizable. The
// engine steps once per displayed frame by the real time that passed; the mouse acts as
// one finger (origin at the lower left, in framebuffer pixels).
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/app/headless/headless_host.hpp"

namespace tz::quarn::platform {

struct DesktopConfig {
    HostConfig host;                               // data folder and seed, as for every host
    std::string scenePath;                         // the scene a launch loads
    std::function<void(Engine&)> registerScenes;   // adds the game's scenes before anything loads
    std::string title = "Merge Squad";
    int width = 720;
    int height = 1280;
};

// Opens the window and plays until it is closed; returns the process's exit code. When no
// window can be opened (no display), says so on `err`, with the ways to play without one,
// and returns 1.
int runDesktop(const DesktopConfig& config, std::ostream& err);

// What a machine without a display is told.
std::string noDisplayMessage(const std::string& reason);

}  // namespace tz::quarn::platform
