#pragma once
// The native window: GLFW with a GL ES 2.0 context, portrait and resizable, around the
// application runner. The mouse acts as the finger (origin at the lower left, in
// framebuffer pixels); the runner's clock steps the game, the window draws once a frame.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/app/app_runner.hpp"
#include "platform/app/shown_session.hpp"

namespace tz::quarn::platform {

struct DesktopOptions {
    // Called once the runner and its services are there, before the first launch (a
    // recorder of the session attaches itself here).
    std::function<void(AppRunner&)> beforeStart;
    // Called after the loop, before the runner goes (the recorder writes its end here).
    std::function<void(AppRunner&)> afterEnd;
};

// Opens the window and plays until it is closed or SIGINT/SIGTERM arrives; returns the
// process's exit code. When no window can be opened (no display), says so on `err`, with
// the ways to play without one, and returns 1.
int runDesktop(const AppDescription& app, const HostConfig& host, std::ostream& err, const DesktopOptions& options = {});

// Opens a window of the session's screen shape (as large as fits) and shows it until the
// window is closed or a stop signal arrives; the exit codes of runDesktop.
int runDesktopShowing(ShownSession& session, const std::string& title, std::ostream& err);

// What a machine without a display is told.
std::string noDisplayMessage(const std::string& reason);

}  // namespace tz::quarn::platform
