/*
 * Runs the desktop window host with both display variables removed and checks that it returns 1
 * with a helpful message.
 */
#include "platform/app/desktop/desktop_host.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace tz::quarn::platform {
namespace {

// Without a display the window host must not crash or hang: it says why and how to play.
TEST(DesktopHost, WithoutADisplayPointsToTheOtherWaysToPlay) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Copied before unsetenv(), which may invalidate the pointers; afterwards they are only tested
    // for null.
    const std::string savedDisplay = display ? display : "";
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    AppDescription app;
    app.scenePath = "Nowhere";
    std::ostringstream err;
    const int code = runDesktop(app, HostConfig{}, err);

    // Restored before the checks, so later tests see the old environment. A variable that was
    // unset stays unset instead of becoming empty.
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("no window can be opened"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("merge-squad headless"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("make web"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tz::quarn::platform
