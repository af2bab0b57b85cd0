#pragma once
// Keeps the screen from blanking or locking while the window is being played. The desktop's
// screen saver service on the session bus is asked first (it is what the desktops of both
// X11 and Wayland sessions listen to); an X server's own blanking is suspended as well.
// Whatever is not there is skipped: nothing here ever stops the game.
#include <cstdint>
#include <memory>
#include <string>

namespace tz::quarn::platform {

class ScreenAwake {
public:
    explicit ScreenAwake(std::string appName);
    ~ScreenAwake();
    ScreenAwake(const ScreenAwake&) = delete;
    ScreenAwake& operator=(const ScreenAwake&) = delete;

    // Holds or lets go; repeated calls with the same value do nothing.
    void set(bool awake);
    bool held() const { return held_; }
    // How the screen is kept awake now ("session bus", "X server", both, or "" when not).
    std::string means() const;

private:
    class SessionBus;
    std::string appName_;
    void* x11_ = nullptr;  // a Display* of our own: a suspension lasts as long as its connection
    bool x11Tried_ = false;
    std::unique_ptr<SessionBus> bus_;
    std::uint32_t cookie_ = 0;
    bool busHeld_ = false;
    bool xHeld_ = false;
    bool held_ = false;
};

}  // namespace tz::quarn::platform
