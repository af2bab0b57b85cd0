/*
 * Holds off the screen saver by two independent means, a D-Bus inhibition and an X server
 * suspension, each with its own flag for whether it took hold. set() acts only on a change, opens
 * the connections on first use and keeps them for later calls. Letting go undoes just what was
 * obtained, using the cookie the bus service returned.
 */
#include "platform/app/desktop/screen_awake.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <dbus/dbus.h>

namespace tz::quarn::platform {

namespace {
constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
// A desktop that does not answer this fast has no screen saver service worth waiting for.
constexpr int kCallTimeoutMs = 500;
}  // namespace

// The session bus connection, made on first use; none when the session has no bus.
class ScreenAwake::SessionBus {
public:
    SessionBus() {
        DBusError error;
        dbus_error_init(&error);
        // A private connection belongs to this object, so the destructor may close it; libdbus
        // forbids closing a shared one.
        connection_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        dbus_error_free(&error);
        // libdbus otherwise ends the whole process when the session bus goes away.
        if (connection_) dbus_connection_set_exit_on_disconnect(connection_, FALSE);
    }
    ~SessionBus() {
        if (!connection_) return;
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Inhibit(application, reason) -> cookie; false when no service answers.
    bool inhibit(const std::string& app, std::uint32_t& cookie) {
        if (!connection_) return false;
        // The service uses one name for both its bus name and its interface, hence kService twice.
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Inhibit");
        if (!call) return false;
        const char* appName = app.c_str();
        const char* reason = "Playing";
        dbus_message_append_args(call, DBUS_TYPE_STRING, &appName, DBUS_TYPE_STRING, &reason, DBUS_TYPE_INVALID);
        DBusMessage* reply = send(call);
        if (!reply) return false;
        dbus_uint32_t value = 0;
        DBusError error;
        dbus_error_init(&error);
        const bool ok = dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
        dbus_error_free(&error);
        dbus_message_unref(reply);
        cookie = value;
        return ok;
    }

    void uninhibit(std::uint32_t cookie) {
        if (!connection_) return;
        DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "UnInhibit");
        if (!call) return;
        dbus_uint32_t value = cookie;
        dbus_message_append_args(call, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
        if (DBusMessage* reply = send(call)) dbus_message_unref(reply);
    }

private:
    // Takes over the call message and releases it whatever happens. The reply belongs to the
    // caller, and is null on an error or timeout.
    DBusMessage* send(DBusMessage* call) {
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, kCallTimeoutMs, &error);
        dbus_error_free(&error);
        dbus_message_unref(call);
        return reply;
    }

    DBusConnection* connection_ = nullptr;
};

ScreenAwake::ScreenAwake(std::string appName) : appName_(std::move(appName)) {}

// Lets go while the X connection is still open, since set() uses it.
ScreenAwake::~ScreenAwake() {
    set(false);
    if (x11_) XCloseDisplay(static_cast<Display*>(x11_));
}

void ScreenAwake::set(bool awake) {
    if (awake == held_) return;
    held_ = awake;
    if (awake && !x11Tried_) {
        // Marked before the attempt, so a machine without an X server is asked only once.
        x11Tried_ = true;
        x11_ = XOpenDisplay(nullptr);  // nullptr on a machine without an X server
    }
    auto* x = static_cast<Display*>(x11_);
    int eventBase = 0, errorBase = 0;
    const bool xSaver = x && XScreenSaverQueryExtension(x, &eventBase, &errorBase);
    if (awake) {
        if (!bus_) bus_ = std::make_unique<SessionBus>();
        // On failure busHeld_ stays false, so the cookie is never sent back.
        busHeld_ = bus_->inhibit(appName_, cookie_);
        if (xSaver) {
            XScreenSaverSuspend(x, True);
            // Xlib buffers requests; without the flush the suspension could sit unsent.
            XFlush(x);
            xHeld_ = true;
        }
        return;
    }
    if (busHeld_) bus_->uninhibit(cookie_);
    busHeld_ = false;
    if (xHeld_ && xSaver) {
        XScreenSaverSuspend(x, False);
        XFlush(x);
    }
    xHeld_ = false;
}

std::string ScreenAwake::means() const {
    if (busHeld_ && xHeld_) return "session bus and X server";
    if (busHeld_) return "session bus";
    if (xHeld_) return "X server";
    return {};
}

}  // namespace tz::quarn::platform
